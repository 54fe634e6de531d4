/*
 * Shows one help topic, an RTF file, in a read-only QTextEdit. LadeText accepts only plain topic
 * names, reads "hlp/<topic>.rtf" up to 8 MiB, parses it with CRtfLeser and rebuilds the document
 * paragraph by paragraph with its alignment, indents, spacing and character formats. The window's
 * place is restored in OnInitDialog under "Hlp" plus the topic, and stored when it closes or is
 * destroyed while visible.
 */
#include "HilfeDlg.h"

#include "RtfLeser.h"
#include "platform/ControlsLayout.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Help files are short; anything beyond this is no help text.
constexpr std::size_t kMaxDatei = 8u << 20;

// Topics name files in the help folder and nothing else.
bool IstThema(const std::string &thema)
{
    // Only letters, digits, '_' and '-' pass, so a name such as "../x" or "a.b" is refused and the
    // path stays inside the hlp folder.
    if (thema.empty())
        return false;
    for (char c : thema)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

void ZeigeRtf(QTextEdit &edit, const CRtfLeser &leser)
{
    auto *doc = edit.document();
    doc->clear();
    QTextCursor cursor(doc);
    bool erster = true;
    for (const CRtfAbsatz &absatz : leser.GetAbsaetze()) {
        QTextBlockFormat block;
        switch (absatz.eAusrichtung) {
        case CRtfAbsatz::Zentriert:
            block.setAlignment(Qt::AlignHCenter);
            break;
        case CRtfAbsatz::Rechts:
            block.setAlignment(Qt::AlignRight);
            break;
        case CRtfAbsatz::Blocksatz:
            block.setAlignment(Qt::AlignJustify);
            break;
        default:
            block.setAlignment(Qt::AlignLeft);
        }
        // Twips at the screen's 96 dots per inch.
        block.setLeftMargin(absatz.nEinzugLinks / 15.0);
        block.setTextIndent(absatz.nEinzugErste / 15.0);
        block.setTopMargin(absatz.nAbstandVor / 15.0);
        block.setBottomMargin(absatz.nAbstandNach / 15.0);
        // A cleared document still holds one empty block; the first paragraph takes it over, so
        // the text does not start with an empty line.
        if (erster)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        erster = false;
        for (const CRtfLauf &lauf : absatz.aLaeufe) {
            QTextCharFormat zeichen;
            zeichen.setFontWeight(lauf.bFett ? QFont::Bold : QFont::Normal);
            zeichen.setFontItalic(lauf.bKursiv);
            zeichen.setFontUnderline(lauf.bUnterstrichen);
            // Half-points: 24 gives 12 pt.
            zeichen.setFontPointSize(lauf.nHalbpunkte / 2.0);
            QString text = QString::fromStdString(lauf.strText);
            // A line separator breaks the line inside the same block, so the paragraph's format
            // holds for all its lines.
            text.replace(u'\n', QChar::LineSeparator);
            cursor.insertText(text, zeichen);
        }
    }
    edit.moveCursor(QTextCursor::Start);
}

} // namespace

CHilfeDlg::CHilfeDlg(QWidget *pParent) : CpmDialog(IDD, "Tipps und Tricks", pParent)
{
    m_bImmerBearbeitbar = true;
    m_text = addCustom(IDC_TEXT, new QTextEdit);
    m_text->setReadOnly(true);
    m_text->setMinimumSize(fontMetrics().averageCharWidth() * 95, fontMetrics().lineSpacing() * 28);
    setLayout(pf::vbox({m_text, pf::buttonRow({pf::stretch(), addButton(pf::IdOk, "Schließen")})}));
}

CHilfeDlg::~CHilfeDlg()
{
    // A window never set up, or hidden, has no place worth storing.
    if (m_bErzeugt && isVisible())
        m_resize.SpeicherePosition(this);
}

std::filesystem::path CHilfeDlg::GetDatei() const
{
    return pf::programFolder() / "hlp" / (m_strThema + ".rtf");
}

bool CHilfeDlg::LadeText()
{
    std::string bytes;
    if (!IstThema(m_strThema) || !pf::readBytes(GetDatei(), bytes, kMaxDatei))
        return false;
    CRtfLeser leser;
    if (!leser.Lese(bytes))
        return false;
    ZeigeRtf(*m_text, leser);
    return true;
}

bool CHilfeDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // The result is not checked: with no loadable file the view stays empty.
    LadeText();
    m_resize.Init(this, "Hlp" + m_strThema, 0);
    m_bErzeugt = true;
    return true;
}

void CHilfeDlg::ZeigeOhneAktivieren()
{
    // Set up only on the first call; later calls just show the window.
    if (!m_bErzeugt)
        prepare();
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    // Read after showing, on every call, so the text follows any change to the file.
    LadeText();
}

void CHilfeDlg::done(int result)
{
    if (m_bErzeugt && isVisible())
        m_resize.SpeicherePosition(this);
    CpmDialog::done(result);
}
