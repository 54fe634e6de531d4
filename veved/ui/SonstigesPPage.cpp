/*
 * Edits the mix's tower, name, remark, header texts and print flags. Fuelle copies them from the
 * view's mix into the fields. Text fields write back when they lose focus and check boxes when
 * clicked; texts are cleaned by BereinigeFeldtext and shown again as stored. The remark is kept as
 * three lines joined by "{{{CRLF}}}" and shown with CRLF, and its box is given the print's line
 * count, characters per line and BemerkungsZeilen. Merely entering a text field marks the mix as
 * changed through CFokusMelder.
 */
#include "SonstigesPPage.h"

#include "Anforderung.h"
#include "MischDruck.h"
#include "StringTool.h"
#include "VevedView.h"
#include "ZeilenGrenze.h"
#include "platform/Controls.h"
#include "platform/ControlsLayout.h"

#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>

namespace veved {

namespace {

// The string is taken by value, so the caller's text stays as it is and a changed copy comes back.
std::string Ersetze(std::string text, std::string_view alt, std::string_view neu)
{
    CStringTool t(std::move(text));
    t.FindReplace(alt, neu, true);
    return t;
}

// Entering one of the text fields already counts as a change of the mix.
class CFokusMelder : public QObject
{
public:
    CFokusMelder(QObject *parent, bool &geaendert) : QObject(parent), m_geaendert(geaendert) {}

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The flag is only ever set here, never cleared, and the event still goes on to the field.
        if (ereignis->type() == QEvent::FocusIn)
            m_geaendert = true;
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    bool &m_geaendert;
};

} // namespace

CSonstigesPPage::CSonstigesPPage(CVevedView &view, QWidget *pParent)
    : CpmFormView(IDD, pParent), m_view(view)
{
    QLabel *turmText = addStatic(1500, "Siebe des Siebturms:");
    QWidget *turm = addEdit(IDC_TURM, pf::EditReadOnly);
    QPushButton *aendern = addButton(IDC_AENDERN, "Ändern");
    QLabel *nameText = addStatic(1501, "Bezeichnung der Mischung:");
    QWidget *name = addEdit(IDC_NAME);
    QLabel *bemText = addStatic(1502, "Bemerkung (erscheint im Ausdruck):");
    auto *bemerkung = static_cast<QPlainTextEdit *>(addEdit(IDC_BEMERKUNG, pf::EditMultiLine));
    bemerkung->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    // The box is given kBemerkungZeilen = 3 lines, the characters per line of the printed remark,
    // and BemerkungsZeilen to split its text into lines.
    m_grenzeBemerkung =
        new CZeilenGrenze(bemerkung, CMischDruck::kBemerkungZeilen,
                          CMischDruck::BemerkungZeichenProZeile(), BemerkungsZeilen);
    // The note of a refused key goes under the box into room of its own: shown under the box
    // itself it would cover the header-text field a user goes on to.
    QWidget *hinweisOrt = pf::makeNoteRoom();
    m_grenzeBemerkung->SetHinweisOrt(hinweisOrt);
    QLabel *linksText = addStatic(1503, "Kopftext im Druck, links:");
    QWidget *links = addEdit(IDC_KOPF_LINKS);
    QLabel *rechtsText = addStatic(1504, "rechts:");
    QWidget *rechts = addEdit(IDC_KOPF_RECHTS);
    QLabel *rechtsHinweis = addStatic(1505, "(nur, wenn Firmenlogo nicht gedruckt wird)");
    QCheckBox *alle = addCheck(IDC_ALLEKURVEN, "Kornsummenlinie der einzelnen Materialien drucken");
    QCheckBox *tabelle = addCheck(IDC_TABELLE, "Materialtabelle drucken");
    QCheckBox *pfad = addCheck(IDC_DATEIPFAD, "Dateipfad drucken");
    QCheckBox *logo = addCheck(IDC_LOGO, "Firmenlogo drucken");
    setWidthChars(IDC_TURM, 60);
    // One filter object serves all four text fields; the read-only tower field and the check boxes
    // do not get it.
    auto *melder = new CFokusMelder(this, view.m_bGeaendert);
    for (QWidget *w : std::initializer_list<QWidget *>{name, bemerkung, links, rechts})
        w->installEventFilter(melder);
    setLayout(pf::vbox(
        {pf::form({{turmText, pf::hbox({turm, aendern})},
                   {nameText, name},
                   {bemText, pf::vbox({bemerkung, hinweisOrt})},
                   {linksText, links},
                   {rechtsText, pf::hbox({rechts, rechtsHinweis})}}),
         pf::hbox({pf::vbox({alle, tabelle}), pf::vbox({pfad, logo}), pf::LayoutItem::stretch()}),
         pf::LayoutItem::stretch()}));
}

std::string CSonstigesPPage::TurmText(const std::string &zielturm)
{
    // Sizes are sorted and their ';' separators turned into spaces; a tower sorted to "0.5;2;8"
    // shows as "0.5 2 8".
    return Ersetze(SortiereAufsteigend(zielturm), ";", " ");
}

std::string CSonstigesPPage::BemerkungAusText(const std::string &text)
{
    // CRLF is replaced before a lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    const std::string einheitlich = Ersetze(Ersetze(text, "\r\n", "\n"), "\r", "\n");
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    // At most three lines are kept and later ones are dropped. Each line is cut to 250 characters
    // before it is trimmed.
    while (zeilen.size() < 3) {
        const std::size_t ende = einheitlich.find('\n', start);
        const std::string zeile =
            einheitlich.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
        zeilen.push_back(Trim(zeile.substr(0, 250)));
        if (ende == std::string::npos)
            break;
        start = ende + 1;
    }
    // Missing lines are padded as empty, so "x" becomes "x{{{CRLF}}}{{{CRLF}}}".
    zeilen.resize(3);
    return zeilen[0] + "{{{CRLF}}}" + zeilen[1] + "{{{CRLF}}}" + zeilen[2];
}

std::vector<std::string> CSonstigesPPage::BemerkungsZeilen(const std::string &text)
{
    // Unlike BemerkungAusText, every line is kept at full length. For example, "a\n\nb\n" gives
    // "a", "" and "b".
    const std::string einheitlich = Ersetze(Ersetze(text, "\r\n", "\n"), "\r", "\n");
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    for (;;) {
        const std::size_t ende = einheitlich.find('\n', start);
        zeilen.push_back(Trim(einheitlich.substr(
            start, ende == std::string::npos ? std::string::npos : ende - start)));
        if (ende == std::string::npos)
            break;
        start = ende + 1;
    }
    // Empty lines at the end print nothing.
    while (!zeilen.empty() && zeilen.back().empty())
        zeilen.pop_back();
    return zeilen;
}

void CSonstigesPPage::SetzeBemerkung(const std::string &text)
{
    // SetUngeprueft(true) is held only around this one setText, so text the user types later is
    // treated as before.
    m_grenzeBemerkung->SetUngeprueft(true);
    setText(IDC_BEMERKUNG, text);
    m_grenzeBemerkung->SetUngeprueft(false);
}

void CSonstigesPPage::Fuelle()
{
    Quiet still(*this);
    const CMischung &m = m_view.m_mischung;
    setText(IDC_TURM, TurmText(m.m_strZielturm));
    ZeigeBezeichnung();
    setText(IDC_KOPF_LINKS, m.m_strKopftextLinks);
    setText(IDC_KOPF_RECHTS, m.m_strKopftextRechts);
    // The stored "{{{CRLF}}}" separators go back to CRLF for the box.
    SetzeBemerkung(Ersetze(m.m_strBemerkung, "{{{CRLF}}}", "\r\n"));
    // The flags are stored as "1" or "0" strings, and any other text shows as unchecked.
    setCheck(IDC_ALLEKURVEN, m.m_strAlleKurvenDrucken == "1");
    setCheck(IDC_TABELLE, m.m_strMaterialtabelleDrucken == "1");
    setCheck(IDC_DATEIPFAD, m.m_strDateipfadDrucken == "1");
    setCheck(IDC_LOGO, m.m_strLogoDrucken == "1");
    if (QWidget *w = control(IDC_BEMERKUNG)) {
        QFont f = w->font();
        // A fixed-width face makes a line's width in the box follow its character count.
        f.setFamily("Courier New");
        w->setFont(f);
    }
}

void CSonstigesPPage::ZeigeBezeichnung()
{
    ZeigeGespeichert(IDC_NAME, m_view.m_mischung.m_strBezeichnung);
}

void CSonstigesPPage::ZeigeGespeichert(int id, const std::string &gespeichert)
{
    // A field that already shows the stored text keeps its cursor, for the keys that follow.
    if (text(id) == gespeichert)
        return;
    Quiet still(*this);
    setText(id, gespeichert);
}

void CSonstigesPPage::onCommand(int id, pf::Notify code)
{
    CMischung &m = m_view.m_mischung;
    switch (id) {
    case IDC_AENDERN:
        if (code == pf::Notify::Clicked)
            m_view.OnTurmAendern();
        return;
    case IDC_ALLEKURVEN:
    case IDC_TABELLE:
    case IDC_DATEIPFAD:
    case IDC_LOGO:
        if (code != pf::Notify::Clicked)
            return;
        // Any of the four boxes rewrites all four flags from the current check states.
        m.m_strAlleKurvenDrucken = check(IDC_ALLEKURVEN) == 1 ? "1" : "0";
        m.m_strMaterialtabelleDrucken = check(IDC_TABELLE) == 1 ? "1" : "0";
        m.m_strDateipfadDrucken = check(IDC_DATEIPFAD) == 1 ? "1" : "0";
        m.m_strLogoDrucken = check(IDC_LOGO) == 1 ? "1" : "0";
        m_view.m_bGeaendert = true;
        return;
    case IDC_NAME:
        if (code == pf::Notify::KillFocus) {
            // The name is cleaned and shown as stored, and the window title is updated with it.
            m.m_strBezeichnung = BereinigeFeldtext(text(IDC_NAME));
            ZeigeGespeichert(IDC_NAME, m.m_strBezeichnung);
            m_view.m_bGeaendert = true;
            m_view.SetzeTitel();
        }
        return;
    case IDC_KOPF_LINKS:
    case IDC_KOPF_RECHTS:
        if (code == pf::Notify::KillFocus) {
            // Leaving either header field stores both fields.
            m.m_strKopftextLinks = BereinigeFeldtext(text(IDC_KOPF_LINKS));
            m.m_strKopftextRechts = BereinigeFeldtext(text(IDC_KOPF_RECHTS));
            ZeigeGespeichert(IDC_KOPF_LINKS, m.m_strKopftextLinks);
            ZeigeGespeichert(IDC_KOPF_RECHTS, m.m_strKopftextRechts);
            m_view.m_bGeaendert = true;
        }
        return;
    case IDC_BEMERKUNG:
        if (code == pf::Notify::KillFocus) {
            // The remark is cut to three lines, cleaned and shown again without trailing line
            // breaks or spaces. A stored "a{{{CRLF}}}{{{CRLF}}}" shows as "a" rather than as "a"
            // followed by two empty lines.
            m.m_strBemerkung = BereinigeFeldtext(BemerkungAusText(text(IDC_BEMERKUNG)));
            Quiet still(*this);
            std::string gezeigt = Ersetze(m.m_strBemerkung, "{{{CRLF}}}", "\r\n");
            while (!gezeigt.empty() &&
                   (gezeigt.back() == '\n' || gezeigt.back() == '\r' || gezeigt.back() == ' '))
                gezeigt.pop_back();
            SetzeBemerkung(gezeigt);
            m_view.m_bGeaendert = true;
        }
        return;
    default:
        return;
    }
}

} // namespace veved
