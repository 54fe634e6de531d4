#pragma once

#include "PropPageTrNa.h"
#include "SiebLogik.h"

namespace grado1 {

// The page "Nasssiebung" (614): M1 before and M2 after washing, the masses per sieve and the
// fines; loss, fines content, retained and passing percentages of M1, fineness number.
class CPropPageNass : public CPropPageTrNa, public CNassLogik
{
public:
    static constexpr int kVorlage = 614;
    static constexpr std::array<int, kSeitenZeilen> kDurchgang = {
        1094, 1095, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107,
        1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117};
    static constexpr int kM1 = 1098;
    static constexpr int kM2 = 1099;
    static constexpr int kVerlust = 1300;
    static constexpr int kFeinanteil = 1301;
    static constexpr int kAlteMethode = 1304;
    static constexpr int kWarnung = 1065;
    // The words of warning 1065 when the masses weigh more than M2.
    static constexpr int kMehrAlsM2Text = 7267;

    explicit CPropPageNass(CFooApp &app, QWidget *parent = nullptr);
    CPropPageNass(CVersuch &versuch, CPropPage4 &seite4, CSiebSeite &zustand,
                  const CLaufFlags &flags, QWidget *parent = nullptr);
    ~CPropPageNass() override;

    void Berechne() override;
    void UebertrageInVersuch() override;
    void SetNachkommaDurchgang(int n);
    void AktualisiereEingabe() override;

    void OnEingabe2Stufen();
    void OnEingabe3Siebungen();

protected:
    CTrNaLogik &Logik() override { return *this; }
    CSiebSeite &Zustand() override { return m_zustand; }
    void OeffneEintraege() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void Auswerten() override;
    void SetzeAuswertungZurueck() override;

private:
    void Erzeuge();
    void ZeigeWarnung();

    std::string m_strVerlustWorte;
};

} // namespace grado1
