#pragma once

#include "MaterialAnforderungen.h"
#include "StatTabelle.h"
#include "StatZeilen.h"
#include "StatistikDruckEinstellungen.h"
#include "TrendbaseDoc.h"
#include "pmFormView.h"

#include <memory>
#include <string>
#include <vector>

class QListView;
class QTabBar;
class CZeilenModell;
class CZeilenDelegate;

// One statistics document on screen (form 522): a table tab with the display lines and, for
// material statistics, a chart tab. Copies, exports and prints the document.
class CTrendbaseView : public CpmFormView
{
public:
    static constexpr int IDD = 522;
    static constexpr int IDC_REGISTER = 1583;
    static constexpr int IDC_DIAGRAMM = 1005;
    static constexpr int IDC_LISTE = 101;
    static constexpr int ID_DATEN_KOPIEREN = 4002;
    static constexpr int ID_DATEN_EXPORTIEREN = 4003;

    explicit CTrendbaseView(std::shared_ptr<CTrendbaseDoc> doc, QWidget *parent = nullptr);
    ~CTrendbaseView() override;

    CTrendbaseDoc &GetDocument() const { return *m_doc; }
    const std::shared_ptr<CTrendbaseDoc> &GetDocumentPtr() const { return m_doc; }
    const std::vector<std::string> &GetZeilen() const { return m_zeilen; }
    const CStatistikZeilen &GetRenderer() const { return m_renderer; }
    // The window title the frame shows: the document's title.
    std::string GetTitel() const { return m_doc->GetTitle(); }

    void ZeigeRegister();
    int GetRegister() const;
    void SetRegister(int index);
    std::string BaueExportText() const;
    void OnDatenKopieren();
    void OnDatenExportieren();
    void OnDrucken();
    void OnSeitenansicht();
    // Writes the printout to a PDF file (tests, tools).
    bool DruckeNachPdf(const std::string &pfad);

    // The export path offered next, for the whole program run.
    static std::string s_strLetzterExport;

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ZeichneDiagrammFeld(QPainter &painter, const QRect &rect);
    void Anordnen();

    std::shared_ptr<CTrendbaseDoc> m_doc;
    CStatistikDruckEinstellungen m_einstellungen;
    CMaterialAnforderungen m_anforderungen;
    StatRaender m_raender;
    StatTabelle m_tabelle;
    CStatistikZeilen m_renderer;
    std::vector<std::string> m_zeilen;
    std::vector<std::string> m_strZeilentitel;
    bool m_bTabelle = true;

    QTabBar *m_register = nullptr;
    QListView *m_liste = nullptr;
    pf::PaintArea *m_diagramm = nullptr;
    std::unique_ptr<CZeilenModell> m_modell;
    std::unique_ptr<CZeilenDelegate> m_delegate;
};
