#pragma once

#include "GleisschotterAnteilModell.h"
#include "PruefmethodeDlg.h"

// Two ballast classes, total masses and masses of one kind, and the share of that kind: the
// particle shape (above 3:1) and the flakiness of railway ballast.
class CGleisschotterAnteilDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDC_UEBERNEHMEN = 1267;

    struct Ids
    {
        int gesamt[2], summeGesamt, teil[2], summeTeil, anteil, soll;
    };
    struct Texte
    {
        const char *caption, *kopfTeil, *ergebnis;
        int titelId;
        const char *titel;
        int meldungId;
        const char *meldung;
        const char *code;     // test-method code of the requirement
        const char *spalt[2]; // bar-sieve slots, or null
        const char *ohneAnforderung;
    };

    CGleisschotterAnteilDlg(int nIDD, const Ids &ids, const Texte &texte, QWidget *pParent);

    std::string m_strMaterial;
    std::string m_strDaten;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void Berechne() override;
    void Speichere() override;

private:
    Ids m_ids;
    Texte m_texte;
    CGleisschotterAnteilModell m_modell;
};
