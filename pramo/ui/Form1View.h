#pragma once

#include "Archiv.h"
#include "Statistikdatei.h"
#include "VersuchListe.h"
#include "platform/DialogFormView.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAnzeigeBermerkungDlg;
class CAppEinstellungen;
class CButtonListbox;
class CExListCtrl;
class CHilfeDlg;
class CPramoLauf;
class CVersuch;
class CVersuchListModel;

// The sort direction of the next column click, shared by all columns: 0 or 100.
extern int g_nSortRichtung;

// State of a menu or toolbar command as its update handler leaves it.
struct CBefehlStatus
{
    bool bAktiv = true;
    bool bMarkiert = false;
};

// The main view: the test list with its columns, sorting, selection bookkeeping and marks, and
// the buttons beside it.
class CForm1View : public pf::FormView
{
public:
    static constexpr int kVorlage = 523;
    static constexpr int kListe = 101;
    static constexpr int kAuswahlTimer = 3;
    static constexpr int kStatusSortTimer = 77;

    CForm1View(CPramoLauf &lauf, CAppEinstellungen &einstellungen, QWidget *parent = nullptr);
    ~CForm1View() override;

    void FuelleListe();
    // The list owns the record from now on.
    void InsertVersuch(int zeile, std::unique_ptr<CVersuch> v);
    void ZeigeZeile(int zeile);
    void AktualisiereZeile(int zeile);
    // The record a command acts on; null while the sieve-analysis program runs (after saying
    // so) or when there is none.
    CVersuch *GetAuswahl(int &zeile);
    // False when the store could not be written (the user has been told).
    bool SpeichereDaten();
    // The list holds what the store on disk does not: a change since the last save that
    // succeeded (or since the list was filled from the store).
    bool HatUngespeichertes() const;
    // The save of the closing main window (CPramoDoc::SpeichereDatenBeimBeenden).
    bool SpeichereDatenBeimBeenden();

    void SortiereListe(int art, int parameter);
    void Sortiere(int art, int parameter);
    void WendeLayoutAn(std::string breiten, std::string folge, bool zuruecksetzen);
    // A default width of a column, at least wide enough for its heading and a typical value;
    // the test numbers' column shows a typical number of this plant and every listed number
    // whole.
    int StandardSpaltenbreite(int spalte, int breite) const;
    void OnLayoutZuruecksetzen();
    void OnSpaltenklick(int spalte);

    void SetzeMarkierung(int wert);
    void UmschaltenStatistik();
    // Keys the list reports; true when handled.
    bool OnListeTaste(int taste, Qt::KeyboardModifiers modifikatoren);

    void Anordnen();
    // False when the file is there but damaged: it must then not be written back.
    bool LeseKunden();
    void SchreibeKunden();
    void OnKundenverwaltung();
    void OnSicherungshinweis();
    void OnNeuePruefnummer();
    void OnDuplizieren();
    void OnMaterialNeuZuordnen();
    void OnAllgemeineEinstellungen();
    void OnTippsUndTricks();
    // Print (57607) and preview (57609) of the selected records, top row first.
    void OnDrucken(bool vorschau);
    void OnRohdatensatz();
    void OnRechtsklick(const QPoint &pos);

    // Commands of the menu and the toolbar: true when the view handles the id.
    bool OnBefehl(int id);
    bool OnUpdateBefehl(int id, CBefehlStatus &status) const;

    CExListCtrl &GetListe() const { return *m_liste; }
    CVersuchListModel &GetModell() const { return *m_pModell; }
    CAnzeigeBermerkungDlg &GetBemerkungDlg() const { return *m_bemerkungDlg; }
    std::vector<int> GetAusgewaehlteZeilen() const;
    int GetFokusZeile() const;

    // Where the selection text goes: pane 0 of the main frame's status bar.
    std::function<void(const std::string &)> m_setzeStatustext;

    int m_nAuswahlTimer = 0;
    bool m_bSchaltflaechenSichtbar = true;
    int m_nSortArt = 0;
    int m_nSortArtVorher = 0;
    int m_nSortSchluessel = 0;
    int m_nSortSchluesselVorher = 0;

protected:
    void onInitialUpdate() override;
    void onTimer(int id) override;
    void onCommand(int id, pf::Notify code) override;
    bool exchange(bool save) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    bool Speichere(bool beimBeenden);
    bool PreTranslateMessage(QKeyEvent *taste);
    void OnAuswahlGeaendert();
    void OnAuswahlTimer();
    void OnStatusSortierung();
    void AktualisiereSchaltflaechen(int anzahl);
    void OnDestroy();
    // Enters a listed record into the look-up sets of the application.
    void TrageEin(const CVersuch &v);
    // Redraws the rows of the selected records after a change of their marks.
    template <class Aenderung> void AendereAusgewaehlte(Aenderung aenderung, bool aktualisieren);

    CPramoLauf &m_lauf;
    CAppEinstellungen &m_einstellungen;
    CVersuchListModel *m_pModell = nullptr;
    // The rows as the store on disk holds them.
    CListenStand m_gespeichert;
    CExListCtrl *m_liste = nullptr;
    std::unique_ptr<CAnzeigeBermerkungDlg> m_bemerkungDlg;

public:
    // The "Tipps und Tricks" window, created on first use, lives as long as the view.
    std::unique_ptr<CHilfeDlg> m_tippsDlg;

private:
    // A new row at the place of row zeile, which may first leave the selection; the new row is
    // selected and focused, the other selected rows stay selected.
    void FuegeAnStelleEin(int zeile, bool abwaehlen, std::unique_ptr<CVersuch> v);

public:
    // The test-method buttons (control 1268) and the commands beside the list.
    static constexpr int kSchaltflaechen = 1268;
    static constexpr int kEinklappTimer = 1031;

    CButtonListbox &GetSchaltflaechen() const { return *m_schaltflaechen; }
    CPramoLauf &GetLauf() const { return m_lauf; }
    // A click on button i of the list.
    void OnTestmethode(int i);
    // The handler of a test-method key; a key without one runs nothing.
    void FuehreTestmethodeAus(const std::string &key);
    void AktualisiereTestmethoden();
    // "VA_GRUND", also the double click on a row.
    void OnGrunddatenTestmethode();
    // "VA_SIEBL": the hand-over to the sieve-analysis program; the read-back of its record
    // after the answer "GESPEICHERT", saved with all tests at once.
    void StarteSiebprogramm();
    // False when nothing was taken: the answer is refused, and the message follows it.
    bool LeseSiebTmp();
    // Asks whether a sieving that grado1 saved and no run took goes into its test, and saves
    // it; false when the save failed, so the file must stay.
    bool BieteSiebungAn(bool vorUebergabe);
    void OnLoeschen();
    void OnEinklappen();
    void OnMaterialSuchen();
    void OnMaterialdefinitionen();
    void OnStatistikverwaltung();
    void OnMaterialdefinitionExtrahieren();

private:
    std::filesystem::path SiebTmpPfad() const;
    // The rows that show the record.
    std::vector<int> ZeilenVon(const CVersuch *v) const;
    void ErzeugeSchaltflaechen();
    void AktualisiereGeplant(int anzahl);
    bool OnSchaltflaeche(int id, pf::Notify code);
    bool OnBefehlTestmethode(int id);
    bool OnUpdateBefehlTestmethode(int id, CBefehlStatus &status) const;
    void BeobachteAlt(QObject *objekt, QEvent *ereignis);
    void OnEinklappTimer();

    CButtonListbox *m_schaltflaechen = nullptr;

public:
    // The monthly archive, transfer files, statistics runs and mix files.
    void OnArchivieren();
    void OnDearchivieren();
    void OnExportieren();
    void OnImportieren();
    void OnMaterialstatistik();
    void OnZeitraumstatistik();
    void OnMischmodul();
    void OnMischungsverwaltung();
    // A record from the text of a PRUEFUNG, added as the top row.
    void UebernehmeVersuchstext(const std::string &text);
    // The moment the files are stamped with; tests set it.
    std::function<CZeitpunkt()> m_uhr = [] { return CZeitpunkt::Jetzt(); };

private:
    bool OnBefehlArchiv(int id);
    bool OnUpdateBefehlArchiv(int id, CBefehlStatus &status) const;
    bool OnSchaltflaecheArchiv(int id, pf::Notify code);
    void Statistiklauf(bool material);
    // Records in file order, each to the top of the list, in one step.
    void FuegeOben(std::vector<std::unique_ptr<CVersuch>> neu);
    std::string ArchivOrdner() const;
    // Whether an archive file holds the identifier, as written or as a restore reads it; the
    // archive folder is read at the first question of a command, and only for what changed since.
    std::function<bool(const std::string &)> ArchivHaeltId();
    // Whether a listed test holds the identifier, or one that equals it but for blanks at an
    // end, or an archive file holds it.
    std::function<bool(const std::string &)> VersuchIdBelegt();
    CArchivKennungen m_archivKennungen;
};
