/*
 * Reports where the overview was written and offers to open the XLS file, the HTML file or their
 * folder. The caller fills m_strOrdner, m_strHtml and m_strXls before DoModal. OnInitDialog puts
 * the two file paths into read-only fields. Each button routes through Oeffne, which hands the
 * path to the desktop and only reports a failure.
 */
#include "HtmlXlsFrageDlg.h"

#include "LangFile.h"
#include "platform/ControlsLayout.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageBox.h"

namespace lithspec {

CLithspecAppHTMLXLSFrageDlg::CLithspecAppHTMLXLSFrageDlg(QWidget *parent)
    : CpmDialog(IDD, "Materialdefinitionsübersicht", parent)
{
    auto *erfolg = addStatic(3001, "Eine Übersicht über die aktuellen Materialdefinitionen wurde "
                                   "erfolgreich erstellt.");
    auto *gespeichert = addStatic(3000, "Die Übersicht wurde als HTML-Datei und zusätzlich als "
                                        "XLS-Datei gespeichert unter den folgenden Dateinamen:");
    gespeichert->setWordWrap(true);
    QWidget *html = addEdit(IDC_HTML, pf::EditReadOnly);
    QWidget *xls = addEdit(IDC_XLS, pf::EditReadOnly);
    auto *frage = addStatic(3005, "Was möchten Sie jetzt tun?");
    auto *xlsKnopf = addButton(IDC_XLS_OEFFNEN, "XLS-Datei öffnen");
    auto *xlsText = addStatic(3006, "Öffnet die Übersicht in der Tabellenkalkulation.");
    auto *htmlKnopf = addButton(IDC_HTML_OEFFNEN, "HTML-Datei öffnen ");
    auto *htmlText = addStatic(3007, "Zeigt die Übersicht im Browser an.");
    auto *ordnerKnopf = addButton(IDC_ORDNER, "Beinhaltenden Ordner anzeigen");
    auto *ordnerText = addStatic(3008, "Zeigt den Ordner mit beiden Dateien an.");
    auto *schliessen = addButton(pf::IdOk, "Schließen");
    setLayout(pf::vbox(
        {erfolg, gespeichert,
         pf::form({{addStatic(3009, "HTML:"), html}, {addStatic(3010, "XLS:"), xls}}), frage,
         pf::grid({{xlsKnopf, xlsText}, {htmlKnopf, htmlText}, {ordnerKnopf, ordnerText}}),
         pf::buttonRow({schliessen})}));
    // The HTML field is 70 characters wide. The XLS field shares its column in the form.
    setWidthChars(IDC_HTML, 70);
}

bool CLithspecAppHTMLXLSFrageDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // The paths are shown as given. The folder path is not shown.
    setText(IDC_HTML, m_strHtml);
    setText(IDC_XLS, m_strXls);
    return true;
}

void CLithspecAppHTMLXLSFrageDlg::onCommand(int id, pf::Notify code)
{
    // Any notification other than a click is ignored.
    if (code != pf::Notify::Clicked)
        return;
    if (id == IDC_XLS_OEFFNEN)
        OnXlsOeffnen();
    else if (id == IDC_HTML_OEFFNEN)
        OnHtmlOeffnen();
    else if (id == IDC_ORDNER)
        OnOrdnerAnzeigen();
}

// On failure the message names the path and is parented to this dialog.
void CLithspecAppHTMLXLSFrageDlg::Oeffne(const std::string &pfad)
{
    if (!pf::openWithDesktop(pfad))
        pf::MessageBox(Uebersetzt(3011, "Die folgende Datei bzw. der folgende Ordner konnte nicht "
                                        "geöffnet werden:") +
                           "\n" + pfad,
                       Uebersetzt(7029, "Materialdefinitionsübersicht"), pf::MbOk | pf::MbIconError,
                       this);
}

void CLithspecAppHTMLXLSFrageDlg::OnXlsOeffnen()
{
    // The XLS button opens m_strXls.
    Oeffne(m_strXls);
}

void CLithspecAppHTMLXLSFrageDlg::OnHtmlOeffnen()
{
    Oeffne(m_strHtml);
}

void CLithspecAppHTMLXLSFrageDlg::OnOrdnerAnzeigen()
{
    Oeffne(m_strOrdner);
}

} // namespace lithspec
