/*
 * Takes a test number and a material chosen from one of two lists, self-defined materials or
 * catalogue entries, and writes the choice into m_pVersuch. OnInitDialog chooses the mode from the
 * record. An empty test number, or no record, means a new test. Otherwise the number field is
 * locked, the list follows whether the record holds catalogue material, and only materials with
 * the record's sieve list are offered. The radio buttons switch the shown list through m_nAnzeige.
 * onOk checks the number and the selection, then UebernehmeMaterial fills the record with the
 * run's operator and plant.
 */
#include "NeuDlg.h"

#include "AppEinstellungen.h"
#include "LangFile.h"
#include "MaterialDef.h"
#include "MaterialListCtrl.h"
#include "NeuerVersuch.h"
#include "PramoDienste.h"
#include "PramoLauf.h"
#include "RestrictEdit.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

namespace {

// Both lists share these default column widths, with the first column at width 0.
constexpr const char *kSpaltenVorgabe = "0;185;86;87;233";

} // namespace

CNeuDlg::CNeuDlg(CPramoLauf &lauf, const CAppEinstellungen &einstellungen, QWidget *pParent)
    : CpmDialog(IDD, "Neue Prüfnummer", pParent), m_lauf(lauf), m_einstellungen(einstellungen)
{
    m_listeDef = addCustom(IDC_LISTE_DEF, new CMaterialListCtrl);
    m_listeDB = addCustom(IDC_LISTE_DB, new CMaterialListCtrl);
    QLabel *nummer = addStatic(4001, "Prüfnummer:");
    QLabel *praefix = addStatic(IDC_PRAEFIX, "");
    auto *edit = addCustom(IDC_PRUEFNUMMER, new CRestrictEdit);
    QLabel *werk = addStatic(4002, "Werk:");
    QLabel *werkName = addStatic(IDC_WERK, "");
    QLabel *betreiber = addStatic(4003, "Betreiber:");
    QLabel *betreiberName = addStatic(IDC_BETREIBER, "");
    QPushButton *definitionen = addButton(IDC_MATERIALDEFINITIONEN, "Materialdefinitionen ...");
    QLabel *anzeige = addStatic(4004, "Anzeige:");
    QRadioButton *definiert = addRadio(IDC_DEFINIERT, "definiertes Material", true);
    QRadioButton *db = addRadio(IDC_DB, "DB-Material");
    QPushButton *ok = addButton(pf::IdOk, "OK");
    QPushButton *abbrechen = addButton(pf::IdCancel, "Abbrechen");
    ok->setDefault(true);

    edit->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
    for (QLabel *name : {werkName, betreiberName})
        name->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    for (CMaterialListCtrl *liste : {m_listeDef, m_listeDB}) {
        liste->setMinimumSize(fontMetrics().averageCharWidth() * 100,
                              fontMetrics().lineSpacing() * 18);
        liste->setRootIsDecorated(false);
    }
    // Its room stays while the catalogue shows, so that the window is as wide in either mode.
    QSizePolicy platz = definitionen->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    definitionen->setSizePolicy(platz);
    setLayout(pf::vbox({pf::hbox({pf::form({{nummer, pf::hbox({praefix, edit})}}), pf::stretch(),
                                  pf::form({{werk, werkName}, {betreiber, betreiberName}})}),
                        m_listeDef, m_listeDB,
                        pf::hbox({anzeige, definiert, db, pf::LayoutItem::gap(24), definitionen,
                                  pf::stretch(), ok, abbrechen})}));
    // A double-click in either list acts as OK when a material is selected.
    connect(m_listeDef, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoppelklick(); });
    connect(m_listeDB, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoppelklick(); });
}

CNeuDlg::~CNeuDlg() = default;

bool CNeuDlg::OnInitDialog()
{
    m_strPruefnummer = m_pVersuch ? m_pVersuch->GetFeldTeil(1, 0) : std::string();
    // m_pVersuch must be set before the dialog opens; without it the dialog always runs as a new
    // test.
    m_bNeu = m_strPruefnummer.empty();
    if (m_bNeu) {
        // A new test reopens the list last used, stored under "neudlg"/"tab" with 0 as the
        // default; onOk writes the choice back.
        m_nAnzeige = GetProfil().GetProfileInt("neudlg", "tab", 0);
    } else {
        setCaption("Materialzuordnung ändern");
        enableControl(IDC_PRUEFNUMMER, false);
        // When editing, the shown list follows the record: 1 for catalogue material, 0 otherwise.
        m_nAnzeige = m_pVersuch->IsKatalogMaterial() ? 1 : 0;
    }
    CpmDialog::OnInitDialog();

    for (CMaterialListCtrl *liste : {m_listeDef, m_listeDB})
        liste->InitSpalten();
    // Each list keeps its own stored widths under the "spaltenbreiten" section.
    m_listeDef->LadeSpaltenbreiten("spaltenbreiten", "materialListctrl2_spalten", kSpaltenVorgabe);
    m_listeDB->LadeSpaltenbreiten("spaltenbreiten", "materialListctrl2DB_spalten", kSpaltenVorgabe);
    FuelleMaterialListen();
    for (CMaterialListCtrl *liste : {m_listeDef, m_listeDB})
        liste->PasseVorgabeBreitenAn();

    setText(IDC_WERK, m_lauf.m_strWerkName);
    setText(IDC_BETREIBER, m_lauf.m_strBetreiberName);
    // The key prefix shows only for a new test, next to the number field.
    setText(IDC_PRAEFIX,
            m_bNeu ? GetSchluesselPraefix(m_lauf.m_strBetreiberNr, m_lauf.m_strWerkNr) : "");
    ZeigeListe();
    if (m_bNeu)
        focusControl(IDC_PRUEFNUMMER);
    return true;
}

bool CNeuDlg::exchange(bool save)
{
    exchangeText(save, IDC_PRUEFNUMMER, m_strPruefnummer);
    exchangeRadio(save, IDC_DEFINIERT, m_nAnzeige);
    return true;
}

void CNeuDlg::ZeigeListe()
{
    // What goes is hidden before what comes shows: for a moment with both lists shown, the
    // window would grow to hold both (off a laptop's screen) and never shrink again.
    const bool definiert = m_nAnzeige == 0;
    const bool katalog = m_nAnzeige == 1;
    // The first pass (false) hides whatever should not show, and the second pass (true) shows the
    // rest. With m_nAnzeige 1, the first pass hides the defined list and its button, and the
    // second shows the catalogue. A value other than 0 or 1 leaves both lists hidden.
    for (const bool zeigen : {false, true}) {
        if (definiert == zeigen) {
            showControl(IDC_LISTE_DEF, zeigen);
            showControl(IDC_MATERIALDEFINITIONEN, zeigen);
        }
        if (katalog == zeigen)
            showControl(IDC_LISTE_DB, zeigen);
    }
}

bool CNeuDlg::IstPruefnummerFrei(const std::string &nummer) const
{
    // The number is checked against the run's known test numbers under this operator's and plant's
    // prefix.
    return ::IstPruefnummerFrei(m_lauf.m_mapPruefnummern,
                                GetSchluesselPraefix(m_lauf.m_strBetreiberNr, m_lauf.m_strWerkNr),
                                nummer);
}

bool CNeuDlg::FuelleMaterialListen()
{
    std::vector<std::string> zeilen;
    if (!LeseMaterialDefinitionen(m_einstellungen.m_strDatenOrdner, zeilen, m_strFehler, true))
        return false;
    // When editing, only materials whose sieve list equals the record's are offered, so the
    // material changes but the sieves do not.
    const std::string siebe = m_pVersuch ? m_pVersuch->GetFeldTeil(6, 0) : std::string();
    for (const std::string &zeile : zeilen) {
        // Lines starting with a space are headings and go only into the catalogue list.
        if (!zeile.empty() && zeile[0] == ' ') {
            m_listeDB->FuegeUeberschriftEin(m_listeDB->topLevelItemCount(), zeile);
            continue;
        }
        auto material = std::make_unique<CMaterialDef>();
        material->SetDatensatz(zeile);
        if (!material->HatBezeichnung())
            continue;
        if (!m_bNeu && GetSiebturmListe(material->GetWert("SIEBTURM")) != siebe)
            continue;
        // Lines containing "-DBDBDB-" belong to the catalogue; all others are self-defined.
        CMaterialListCtrl *liste =
            zeile.find("-DBDBDB-") != std::string::npos ? m_listeDB : m_listeDef;
        liste->FuegeEin(liste->topLevelItemCount(), material.get());
        // The list holds only the raw pointer; m_aMaterialien owns each material for the dialog's
        // lifetime.
        m_aMaterialien.push_back(std::move(material));
    }
    return true;
}

CMaterialDef *CNeuDlg::GetGewaehltesMaterial() const
{
    // The selection is taken from the list now shown; it is null when nothing is selected there.
    return (m_nAnzeige == 1 ? m_listeDB : m_listeDef)->GetAuswahl();
}

void CNeuDlg::onOk()
{
    exchange(true);
    if (m_bNeu) {
        // The list choice is stored before the checks, so a refused OK still remembers it.
        GetProfil().WriteProfileInt("neudlg", "tab", m_nAnzeige);
        // Both number checks apply only to a new test; when editing, the number stays unchanged.
        if (m_strPruefnummer.empty()) {
            pf::MessageBox(Uebersetzt(5280, "Es muss noch eine Prüfnummer angegeben werden!"),
                           Uebersetzt(5281, "Prüfnummer fehlt"), pf::MbOk | pf::MbIconError, this);
            focusControl(IDC_PRUEFNUMMER);
            return;
        }
        if (!IstPruefnummerFrei(m_strPruefnummer)) {
            pf::MessageBox(Uebersetzt(5282, "Die Prüfnummer ist bereits vergeben!"),
                           Uebersetzt(5283, "Prüfnummer"), pf::MbOk | pf::MbIconError, this);
            focusControl(IDC_PRUEFNUMMER);
            return;
        }
    }
    const CMaterialDef *material = GetGewaehltesMaterial();
    if (!material) {
        pf::MessageBox(Uebersetzt(5284, "Ein Material muss ausgewählt sein!"),
                       Uebersetzt(5285, "Material auswählen"), pf::MbOk | pf::MbIconError, this);
        return;
    }
    UebernehmeMaterial(*material);
    endDialog(pf::IdOk);
}

bool CNeuDlg::UebernehmeMaterial(const CMaterialDef &material)
{
    // Without a record there is nothing to write, and this counts as success.
    if (!m_pVersuch)
        return true;
    CNeuerVersuchVorgaben vorgaben;
    // The stored defaults are read first, then their operator and plant are replaced by this
    // run's.
    LeseNeuVorgaben(vorgaben);
    vorgaben.strBetreiberNr = m_lauf.m_strBetreiberNr;
    vorgaben.strBetreiberName = m_lauf.m_strBetreiberName;
    vorgaben.strWerkNr = m_lauf.m_strWerkNr;
    vorgaben.strWerkName = m_lauf.m_strWerkName;
    ::UebernehmeMaterial(*m_pVersuch, material, m_bNeu, vorgaben, m_strPruefnummer);
    return true;
}

void CNeuDlg::OnDoppelklick()
{
    if (GetGewaehltesMaterial())
        onOk();
}

void CNeuDlg::onCommand(int id, pf::Notify code)
{
    // Notifications other than clicks are dropped, not passed to the base class.
    if (code != pf::Notify::Clicked)
        return;
    if (id == IDC_DEFINIERT || id == IDC_DB) {
        // The radio group's index gives 0 for defined material and 1 for the catalogue.
        m_nAnzeige = radioIndex(IDC_DEFINIERT);
        ZeigeListe();
    } else if (id == IDC_MATERIALDEFINITIONEN) {
        StarteProgramm("lithspec");
    }
}
