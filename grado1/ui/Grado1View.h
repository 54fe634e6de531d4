#pragma once

#include "PropPage2.h"
#include "pmFormView.h"

#include <memory>
#include <string>
#include <vector>

class QTabBar;
class CDruckAuftrag;

namespace grado1 {

class CFooApp;
class CPropPage1;
class CPropPage4;
class CPropPageNass;

// The main window's form (521): the tabs of the dry, wet, graph and characteristic-values
// pages and the buttons of two entry aids. The record lives in the application; the view
// runs the commands of the menu on it.
class CGrado1View : public CpmFormView, public CSiebungsQuelle
{
public:
    static constexpr int IDD = 521;
    static constexpr int kTabs = 1583;
    static constexpr int kRahmen = 1001;
    static constexpr int k3Siebungen = 1307;
    static constexpr int k2Stufen = 1308;
    static constexpr int k4Spalten = 1310;
    enum Tab { kTrocken, kNass, kGrafik, kKennwerte };

    explicit CGrado1View(CFooApp &app, QWidget *parent = nullptr);
    ~CGrado1View() override;

    void OnTabWechsel(int tab);
    int GetTab() const;
    QWidget *GetSeite(int tab) const;

    bool OnSpeichern();
    bool IsSpeichernMoeglich() const;
    void OnEinstellungen();
    void OnEingabe3Siebungen();
    void OnEingabe2Stufen();
    void OnEingabe4Spalten();
    void AktualisiereKnoepfe();
    // The record's report: the active page's entries go into the record first.
    CDruckAuftrag &GetDruckAuftrag() { return *m_pDruckAuftrag; }

    CSiebung &AktiveSiebung() override;
    void UebernehmeMassen(const std::vector<std::string> &massen) override;

    CPropPage1 *m_pSeite1 = nullptr;
    CPropPageNass *m_pSeiteNass = nullptr;
    CPropPage2 *m_pSeite2 = nullptr;
    CPropPage4 *m_pSeite4 = nullptr;

protected:
    void OnInitialUpdate() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void UebertrageAktiveSeite();
    // Runs f on the page of the current kind of sieving.
    template <class F> void AufAktiverSeite(F f);

    CFooApp &m_app;
    QTabBar *m_pTabs = nullptr;
    std::unique_ptr<CDruckAuftrag> m_pDruckAuftrag;
};

} // namespace grado1
