#pragma once

#include "Grunddaten.h"
#include "pmDialog.h"

#include <QWidget>
#include <map>
#include <string>
#include <vector>

class CRecentComboBox;
class CVersuch;
class QCheckBox;
class QPlainTextEdit;
class CZeilenGrenze;
namespace pf {
class TimeField;
}

// The time beside a date, which can be left out by its check box, as the sampling and testing
// dates of the base data need it. Date and time are registered with their own ids.
class CZeitEdit : public QWidget, public pf::CheckedEntry
{
    Q_OBJECT
    // The time as typed, for the message that names an unreadable one.
    Q_PROPERTY(QString text READ Text)
public:
    explicit CZeitEdit(QWidget *parent = nullptr);
    bool IstGueltig() const;
    void SetGueltig(bool gueltig);
    pf::TimeField *Zeit() const { return m_zeit; }
    QCheckBox *Gueltig() const { return m_gueltig; }
    QString Text() const;
    // A time that is left out is no fault.
    Problem entryProblem() const override;

protected:
    // The focus given to the pair (by a fault message) goes to the time.
    void focusInEvent(QFocusEvent *event) override;
    // A time typed on the check box, the stop after the date, goes into the time.
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QCheckBox *m_gueltig;
    pf::TimeField *m_zeit;
};

// What the two base-data dialogs share: dates, tested-by and sampled-by, customer, statistics
// flag, remarks, signature, completeness status, and the take-over of the base data that this
// computer confirmed last.
class CGrundBase : public CpmDialog
{
public:
    static constexpr int IDC_BEMERKUNG_DRUCK = 1049;
    static constexpr int IDC_BEMERKUNG_INTERN = 1050;
    static constexpr int IDC_KUNDE = 1178;
    static constexpr int IDC_STATISTIK = 1039;
    static constexpr int IDC_UNTERSCHRIFT = 1660;
    static constexpr int IDC_UNTERSCHRIFT_WAEHLEN = 1659;
    static constexpr int IDC_UNTERSCHRIFT_LOESCHEN = 1661;
    static constexpr int IDC_UEBERNAHME = 1267;

    // Ids of the controls that the derived dialogs number differently.
    struct Ids
    {
        int entnahmeDatum;
        int entnahmeZeit;
        int pruefDatum;
        int pruefZeit;
        int geprueftDurch;
        int entnahmeDurch;
    };

    // kunden: customer identifier -> name; datenOrdner holds "tmp" and "unterschriften".
    CGrundBase(int nIDTemplate, const Ids &ids, bool gleisschotter,
               const std::map<std::string, std::string> &kunden, std::string datenOrdner,
               QWidget *pParent);

    std::string m_strUebernahmeDatei;
    std::string m_strStatus;
    QPlainTextEdit *m_editBemerkungDruck = nullptr;
    std::string m_strBemerkungIntern;
    QComboBox *m_comboKunde = nullptr;
    std::vector<std::string> m_aUebernahme;
    CRecentComboBox *m_comboGeprueftDurch = nullptr;
    CRecentComboBox *m_comboEntnahmeDurch = nullptr;
    CDatumZeit m_dzEntnahme;
    CDatumZeit m_dzPruefung;
    std::string m_strEntnahmeDurch;
    std::string m_strGeprueftDurch;
    bool m_bStatistik = false;
    std::string m_strUnterschrift;
    CVersuch *m_pVersuch = nullptr;

    // The computer's name in the take-over file's name; the program sets the real one.
    std::string m_strRechner;

protected:
    // Loads the base part from the record; a derived dialog fills its own lists and members
    // first, since the exchange into the controls runs here.
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    // Enter in a combo box presses OK, as in the edits.
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    // Writes the take-over file, the statistics flag and the signature, then closes with OK.
    void OnOK();

    // The controls of the base part, created in a derived constructor's layout order.
    QWidget *ErzeugeDatum(int datumId, int zeitId);
    QPlainTextEdit *ErzeugeDruckBemerkung();
    // The two remarks, the signature and the take-over button, alike in both base-data
    // dialogs; the remark labels carry the dialog's own text ids.
    struct CBemerkungsTeil
    {
        QLabel *druckText;
        QPlainTextEdit *druck;
        // Room under the printed remark's box where the note of a refused key shows.
        QWidget *druckHinweis;
        QLabel *internText;
        QWidget *intern;
        QWidget *unterschrift;
        QPushButton *waehlen;
        QPushButton *loeschen;
        QPushButton *uebernahme;
    };
    CBemerkungsTeil ErzeugeBemerkungen(int druckTextId, int internTextId);

    // Values of a take-over file into the controls, in the derived dialog's order.
    virtual void UebernimmWerte(const std::vector<std::string> &werte) = 0;
    void OnUebernahme();

    void SetDatum(int datumId, int zeitId, const CDatumZeit &dz);
    CDatumZeit GetDatum(int datumId, int zeitId) const;
    void WaehleKundeNachId(const std::string &id);
    // The identifier and name of the selected customer; false without a selection.
    bool GetKunde(std::string &id, std::string &name) const;
    void LeseBemerkungen();
    void SchreibeBemerkungen();
    std::string GetDruckBemerkung() const;
    void SetDruckBemerkung(const std::string &text);

    const std::map<std::string, std::string> &m_kunden;
    std::string m_strDatenOrdner;
    Ids m_ids;
    bool m_bGleisschotter;

private:
    void OnUnterschriftWaehlen();

    std::vector<std::string> m_aKundenIds;
    // Holds the printed remark's box to the lines the report's remark block prints.
    CZeilenGrenze *m_grenzeBemerkung = nullptr;
};
