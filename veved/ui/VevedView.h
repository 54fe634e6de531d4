#pragma once

#include "AnforderungsDaten.h"
#include "Anforderungsauswahl.h"
#include "MaterialAnforderungen.h"
#include "MischDiagramm.h"
#include "Mischung.h"
#include "SliderVerwaltung.h"
#include "platform/Print.h"
#include "pmFormView.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace veved {

class CKennwertePPage;
class CSchieberPPage;
class CSollPPage;
class CSonstigesPPage;

// One slider row's texts (the slider's position is the manager's share).
struct CSchieberZeile
{
    std::string strGrundpreis;
    std::string strAnteil; // "%.1f" of the share / 10
    std::string strKosten;
};

// Form 520: the mix of this run. The view owns the mix read from the file, the share manager
// and the mix result; every edit on a page lands here, recomputes and redraws the chart:
//   file -> m_mischung -> m_verwaltung (shares) -> m_auswertung (mix, curve, values) -> chart.
class CVevedView : public CpmFormView
{
public:
    static constexpr int IDD = 520;
    static constexpr int IDC_SEITEN = 1000;
    static constexpr int IDC_TAB = 1002;
    static constexpr int IDC_SUMME = 1010;
    static constexpr int IDC_DIAGRAMM = 1011;
    static constexpr int IDC_SUMME_TEXT = 1009;

    // Reads the file at once; GetLeseErgebnis tells whether it could be read.
    CVevedView(const std::string &strVevedDatei, bool bTemporaer, QWidget *pParent = nullptr);
    ~CVevedView() override;

    const CLeseErgebnis &GetLeseErgebnis() const { return m_lesen; }

    void LeseVevedDatei();
    bool SchreibeVevedDatei();
    // The texts typed into the pages, checked as a dialog's OK checks them: false, with the
    // page of the first field that the file cannot hold shown and the field named, when one
    // cannot be stored.
    bool PruefeEingaben();
    void OnDateiSpeichern();
    // The exit question; true lets the program end.
    bool FrageSpeichern();
    void SetzeTitel();
    const std::string &GetTitel() const { return m_strTitel; }

    void ZeigeSeite(int index);
    void AktualisiereAnteile(int position);
    void SetzeGrundpreis(int position, const std::string &text);
    // Recomputes the mix (and the requirement check) and repaints the chart.
    void AktualisiereDiagramm();
    // The chart and the value box into a rectangle of the metric mapping (screen).
    void ZeichneDiagramm(pf::Dc &dc, const pf::Rect &flaeche);

    void OnDrucken();
    void OnSeitenansicht();
    bool DruckeNachPdf(const std::filesystem::path &pfad);

    // The requirement title (kind 3) when one is chosen, else empty.
    std::string GetAnforderungsTitel() const;
    void LeseAnforderung();
    void FuelleAnforderungsliste();
    void SelektiereAnforderung();
    void WaehleAnforderung();
    void PruefeAnforderungen();
    // "Ändern" of the page "weitere Einstellungen": the target tower.
    void OnTurmAendern();

    CSchieberPPage &GetSchieberSeite(int p) const { return *m_seiteSchieber[p]; }
    CSonstigesPPage &GetSonstigesSeite() const { return *m_seiteSonstiges; }
    CSollPPage &GetSollSeite() const { return *m_seiteSoll; }
    CKennwertePPage &GetKennwerteSeite() const { return *m_seiteKennwerte; }
    QTabBar *GetTab() const { return m_tab; }
    int GetSeite() const { return m_nSeite; }

    CMischung m_mischung;
    CSliderVerwaltung m_verwaltung;
    mutable CMischAuswertung m_auswertung;
    mutable CMaterialAnforderungen m_anforderung;
    std::array<CSchieberZeile, kMaxKomponenten> m_aZeile;
    std::string m_strVevedDatei;
    bool m_bTemporaer = false;
    bool m_bGeaendert = false;
    bool m_bAnforderungGewaehlt = false;
    bool m_bKurvenNeu = true;
    CAnforderungsDaten m_katalog;
    std::vector<CAnforderungsEintrag> m_aEintraege; // the entries of list 101
    std::vector<std::string> m_aAnforderungsZeilen;
    int m_nErfuellt = 0;
    int m_nNichtErfuellt = 0;

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    enum class ESpeichern { Geschrieben, NichtGeschrieben, Verworfen };

    void UebernimmFokusFeld();
    // Writes the mix; a temporary one asks its name first, and the name taken there is the
    // mix's before anything checks or writes the page. Verworfen: "Nicht speichern".
    ESpeichern Speichere();
    // The name of the mix, on its page and in the title too.
    void SetzeBezeichnung(const std::string &name);
    void Rechne();
    pf::PrintJob Auftrag() const;
    // "Speichern unter" for a file changed meanwhile; empty when cancelled.
    std::filesystem::path FrageNeuenPfad(const std::filesystem::path &alt);

    CLeseErgebnis m_lesen;
    pf::FileSnapshot m_stand; // the file as read or last written by this view
    std::string m_strTitel;
    QTabBar *m_tab = nullptr;
    QStackedWidget *m_seiten = nullptr;
    std::array<CSchieberPPage *, 2> m_seiteSchieber{};
    CSollPPage *m_seiteSoll = nullptr;
    CSonstigesPPage *m_seiteSonstiges = nullptr;
    CKennwertePPage *m_seiteKennwerte = nullptr;
    int m_nSeite = 0;
};

} // namespace veved
