#pragma once

#include "PramoDoc.h"
#include "Statistikdatei.h"

#include <functional>
#include <memory>
#include <string>

class CAppEinstellungen;
class CHilfeDlg;
class CPramoLauf;
class CVersuch;
class QWidget;

// Whether a test of the list or of an archive file holds an identifier.
using CIdBelegt = std::function<bool(const std::string &)>;

// The commands of the main view that open the dialogs of new tests, base data, settings, help
// and the raw record. Each runs its dialog modally with the view as parent and changes the
// record or the settings; the view then does its part (rows, selection, save).

// 1003: a new record with its number, material and test-method tokens; null on Cancel. Its
// identifier is taken at the moment of OK (uhr), or the next second no test holds.
std::unique_ptr<CVersuch>
OnNeuePruefnummer(CPramoLauf &lauf, const CAppEinstellungen &einst, QWidget *view,
                  const std::function<CZeitpunkt()> &uhr = CZeitpunkt::Jetzt,
                  const CIdBelegt &belegt = {});
// 9216: another material for the record; true on OK (the row is then refreshed).
bool OnMaterialNeuZuordnen(CVersuch &versuch, CPramoLauf &lauf, const CAppEinstellungen &einst,
                           QWidget *view);
// 9213: the copy of the record under a new number of its own prefix; null on Cancel. Its
// identifier as for a new test.
std::unique_ptr<CVersuch> OnDuplizieren(const CVersuch &quelle,
                                        const CSchluesselMenge &pruefnummern, QWidget *view,
                                        const std::function<CZeitpunkt()> &uhr = CZeitpunkt::Jetzt,
                                        const CIdBelegt &belegt = {});
// The base data of a test ("VA_GRUND"): the ballast dialog for railway ballast. On OK the
// method's status becomes the dialog's completeness status; true then.
bool OnGrunddaten(CVersuch &versuch, CPramoLauf &lauf, const CAppEinstellungen &einst,
                  QWidget *view, int iconId = 0);
// 9011: on OK the settings are stored and the program's own settings loaded again; true then
// (the view shows the backup reminder's state and lays itself out again).
bool OnAllgemeineEinstellungen(CAppEinstellungen &einst, QWidget *view);
// 9012 and 9013.
void OnEinstellungenNeuePruefnummern(QWidget *view);
void OnEinstellungenStatistiken(QWidget *view);
// 9014: the help window, created on first use, shown without taking the focus.
void OnTippsUndTricks(std::unique_ptr<CHilfeDlg> &tippsDlg);
// 32818 of the main frame: program and data folder, program versions.
void OnVersionsUndSystemdaten(const CAppEinstellungen &einst, QWidget *frame);
// Scroll Lock in the list: the raw record; true when it was changed. A changed test number or
// identifier is checked against the keys of all tests, an identifier also against the archive
// (archiviert, asked only then).
bool OnRohdatensatz(CVersuch &versuch, QWidget *view, const CSchluesselMenge &pruefnummern = {},
                    const CSchluesselMenge &versuchIds = {}, const CIdBelegt &archiviert = {});
