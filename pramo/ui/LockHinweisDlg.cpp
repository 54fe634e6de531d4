/*
 * Builds the notice shown when data access is refused: a heading, a form of five caption and value
 * pairs, a retry hint, a note about the lock file and an OK button. onInit makes the five value
 * labels bold and selectable. exchange moves the user, computer, start time, call path and lock
 * file strings into those labels.
 */
#include "LockHinweisDlg.h"

#include "platform/ControlsLayout.h"

CLockHinweisDlg::CLockHinweisDlg(QWidget *parent) : pf::Dialog(608, "Zugriff verweigert", parent)
{
    QLabel *kopf = addStatic(
        3000, "Auf die Pramodaten greift zur  Zeit ein Anwender mit den folgenden Daten zu:");
    // Even entries are captions and odd entries the empty value labels 1251 to 1254 and 1256, and
    // the form below pairs them by index.
    QLabel *form[] = {addStatic(3001, "Username:"),
                      addStatic(1251, ""),
                      addStatic(3002, "Rechner:"),
                      addStatic(1252, ""),
                      addStatic(3003, "Zeitpunkt Programmstart:"),
                      addStatic(1253, ""),
                      addStatic(3004, "Aufrufpfad:"),
                      addStatic(1254, ""),
                      addStatic(3006, "Lock-Datei:"),
                      addStatic(1256, "")};
    QLabel *spaeter = addStatic(3005, "Versuchen Sie es bitte später nochmal.");
    QLabel *anmerkung = addStatic(
        1255, "(Anmerkung: Wenn sicher ist, dass kein anderer User z. Z. auf die Daten zugreift, "
              "dann löschen Sie bitte die die Lock Datei \nund starten pramo erneut.)");
    anmerkung->setWordWrap(true);
    QPushButton *ok = addButton(pf::IdOk, "OK");
    ok->setDefault(true);
    setLayout(pf::vbox({kopf,
                        pf::form({{form[0], form[1]},
                                  {form[2], form[3]},
                                  {form[4], form[5]},
                                  {form[6], form[7]},
                                  {form[8], form[9]}}),
                        spaeter, anmerkung, pf::buttonRow({ok})}));
}

bool CLockHinweisDlg::onInit()
{
    pf::Dialog::onInit();
    // These are the value labels' ids, and each lookup is checked before the font is changed.
    for (int id : {1251, 1252, 1253, 1254, 1256}) {
        if (auto *label = controlAs<QLabel>(id)) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
            // Selectable text lets the user copy a value, such as the lock file path the note asks
            // them to delete.
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
    }
    return true;
}

bool CLockHinweisDlg::exchange(bool save)
{
    exchangeText(save, 1251, m_strBenutzer);
    exchangeText(save, 1252, m_strRechner);
    exchangeText(save, 1253, m_strStartzeit);
    exchangeText(save, 1254, m_strProgramm);
    exchangeText(save, 1256, m_strDatei);
    return true;
}
