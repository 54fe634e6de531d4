/*
 * Shows four read-only, non-wrapping text boxes, one at a time, switched by four radio buttons.
 * OnInitDialog fills the first box with the program and data folders. It fills the second with one
 * line per name in kProgramme, giving that program's version or a translated notice that none was
 * found. A click on any of the radios reads the chosen index into m_nSeite, and ZeigeSeite shows
 * only the box at that index.
 */
#include "VersionsUndSystemDatenDlg.h"

#include "LangFile.h"
#include "Version.h"
#include "platform/ControlsLayout.h"

#include <QPlainTextEdit>

namespace {

// Kept in the same order as the radios 1018, 1019, 1020 and 1022, so the radio index m_nSeite
// picks the matching box.
constexpr int kSeiten[] = {
    CVersionsUndSystemDatenDlg::IDC_UMGEBUNG, CVersionsUndSystemDatenDlg::IDC_VERSIONEN,
    CVersionsUndSystemDatenDlg::IDC_ANFORDERUNGEN, CVersionsUndSystemDatenDlg::IDC_SEITE3};

constexpr const char *kProgramme[] = {"pramo", "grado1", "trendbase", "veved", "lithspec"};

// Pads with spaces up to breite and returns longer text unchanged, e.g. "pramo" with width 18 gets
// 13 spaces.
std::string links(const std::string &text, std::size_t breite)
{
    return text.size() < breite ? text + std::string(breite - text.size(), ' ') : text;
}

} // namespace

CVersionsUndSystemDatenDlg::CVersionsUndSystemDatenDlg(std::string programmOrdner,
                                                       std::string datenOrdner, QWidget *pParent)
    : CpmDialog(IDD, "Versions- und Systemdaten", pParent),
      m_strProgrammOrdner(std::move(programmOrdner)), m_strDatenOrdner(std::move(datenOrdner))
{
    QRadioButton *umgebung = addRadio(1018, "Umgebungsdaten", true);
    QRadioButton *versionen = addRadio(1019, "Programmversionen");
    QRadioButton *anforderungen = addRadio(1020, "Anforderungen");
    QRadioButton *seite3 = addRadio(1022, "Radio1");
    QWidget *boxen[4];
    for (int i = 0; i < 4; ++i) {
        boxen[i] = addEdit(kSeiten[i], pf::EditMultiLine | pf::EditReadOnly);
        boxen[i]->setMinimumSize(fontMetrics().averageCharWidth() * 80,
                                 fontMetrics().lineSpacing() * 12);
    }
    setLayout(pf::vbox({pf::hbox({umgebung, versionen, anforderungen, seite3, pf::stretch()}),
                        boxen[0], boxen[1], boxen[2], boxen[3],
                        pf::buttonRow({pf::stretch(), addButton(pf::IdOk, "OK")})}));
}

std::string CVersionsUndSystemDatenDlg::GetDateiVersion(const std::filesystem::path &datei)
{
    // Every program of the program folder comes from the same build, so its version is the
    // build's; a missing file has none.
    std::error_code ec;
    // The error_code overload does not throw, so an unreadable path counts as a missing file and
    // yields an empty version.
    if (!std::filesystem::is_regular_file(datei, ec))
        return {};
    return GetSuiteVersion();
}

bool CVersionsUndSystemDatenDlg::OnInitDialog()
{
    // Reset to the first page, the radio created checked, before the base class initialises.
    m_nSeite = 0;
    CpmDialog::OnInitDialog();
    for (int id : kSeiten) {
        SetCourierFont(id);
        if (auto *box = controlAs<QPlainTextEdit>(id))
            box->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    setText(IDC_UMGEBUNG, Uebersetzt(5360, "Pfad von") + " pramo:\r\n  [" + m_strProgrammOrdner +
                              "]\r\n\r\n" + Uebersetzt(5361, "Pfad zu den Daten") + ":\r\n  [" +
                              m_strDatenOrdner + "]\r\n\r\n");
    std::string versionen;
    for (const char *programm : kProgramme) {
        std::string version =
            GetDateiVersion(std::filesystem::path(m_strProgrammOrdner) / programm);
        if (version.empty())
            version = Uebersetzt(5362, "konnte nicht ermittelt werden!");
        // Each line is the name padded to 18 characters, three spaces, the version and CRLF, so
        // the versions line up in the Courier font set above.
        versionen += links(programm, 18) + "   " + version + "\r\n";
    }
    setText(IDC_VERSIONEN, versionen);
    ZeigeSeite();
    return true;
}

bool CVersionsUndSystemDatenDlg::exchange(bool save)
{
    exchangeRadio(save, IDC_SEITE, m_nSeite);
    return true;
}

void CVersionsUndSystemDatenDlg::ZeigeSeite()
{
    for (int i = 0; i < 4; ++i)
        showControl(kSeiten[i], i == m_nSeite);
}

void CVersionsUndSystemDatenDlg::onCommand(int id, pf::Notify code)
{
    // Only clicks on the four page radios switch the page; all other commands are ignored.
    if (code == pf::Notify::Clicked && (id == 1018 || id == 1019 || id == 1020 || id == 1022)) {
        m_nSeite = radioIndex(IDC_SEITE);
        ZeigeSeite();
    }
}
