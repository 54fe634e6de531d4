#include "ZeilenGrenze.h"

#include "LangFile.h"
#include "platform/Controls.h"
#include "platform/TextChange.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <utility>

namespace {

// How far a text goes past what the printout prints, in its lines as stored: lines beyond the
// count, and the characters that are not printed, beyond the line length and in those lines.
struct Ueberhang
{
    qsizetype zeilen = 0;
    qsizetype zeichen = 0;
};

Ueberhang UeberhangVon(const std::vector<std::string> &z, int zeilen, int zeichen)
{
    Ueberhang u;
    u.zeilen = std::max<qsizetype>(0, std::ssize(z) - zeilen);
    for (std::size_t i = 0; i < z.size(); ++i) {
        const qsizetype n = QString::fromStdString(z[i]).toUcs4().size();
        u.zeichen += std::cmp_less(i, zeilen) ? std::max<qsizetype>(0, n - zeichen) : n;
    }
    return u;
}

} // namespace

CZeilenGrenze::CZeilenGrenze(QPlainTextEdit *box, int zeilen, int zeichen, Zerlegung zeilenVon)
    : QObject(box), m_box(box), m_nZeilen(zeilen), m_nZeichen(zeichen),
      m_zeilenVon(std::move(zeilenVon)), m_strLetzte(box->toPlainText())
{
    connect(box, &QPlainTextEdit::textChanged, this, [this] { Begrenze(); });
    // Where the cursor stood in the text the box took: a refused key leaves it there.
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_box->toPlainText() == m_strLetzte)
            MerkeCursor();
    });
}

void CZeilenGrenze::Begrenze()
{
    const QString text = m_box->toPlainText();
    const int zeilen = m_nZeilen;
    const int zeichen = m_nZeichen;
    const auto ueberhang = [&](const QString &t) {
        return UeberhangVon(m_zeilenVon(t.toStdString()), zeilen, zeichen);
    };
    const Ueberhang vorher = ueberhang(m_strLetzte);
    const auto nimmt = [&](const QString &t) {
        const Ueberhang u = ueberhang(t);
        return u.zeilen <= vorher.zeilen && u.zeichen <= vorher.zeichen;
    };
    if (m_bUngeprueft || nimmt(text)) {
        m_strLetzte = text;
        MerkeCursor();
        return;
    }

    // The change: what was typed or pasted at a, in place of weg characters.
    const QString &alt = m_strLetzte;
    const pf::TextChange aenderung = pf::changeBetween(alt, text);
    qsizetype a = aenderung.start;
    const qsizetype neu = aenderung.inserted;
    const qsizetype weg = aenderung.removed;
    // Among equal characters the cursor tells where the key went.
    const qsizetype cursor = m_box->textCursor().position();
    if (const qsizetype b = cursor - neu; b >= 0 && b != a && b + weg <= alt.size() &&
                                          alt.left(b) == text.left(b) &&
                                          alt.mid(b + weg) == text.mid(cursor)) {
        a = b;
    }
    const QString eingabe = text.mid(a, neu);

    // As if typed key by key: the start of it that the box still takes, the rest refused.
    QString bleibt = alt;
    qsizetype cursorDanach = a;
    const qsizetype hoechstens =
        std::min<qsizetype>(neu, (zeilen + vorher.zeilen) * (zeichen + vorher.zeichen + 1));
    for (qsizetype k = hoechstens; k > 0; --k) {
        const QString versuch = alt.left(a) + eingabe.left(k) + alt.mid(a + weg);
        if (nimmt(versuch)) {
            bleibt = versuch;
            cursorDanach = a + k;
            break;
        }
    }

    const bool nichtsGenommen = bleibt == alt;
    const QSignalBlocker sperre(m_box);
    m_box->setPlainText(bleibt);
    m_strLetzte = bleibt;
    const auto imText = [&](qsizetype p) {
        return static_cast<int>(std::clamp<qsizetype>(p, 0, bleibt.size()));
    };
    QTextCursor c = m_box->textCursor();
    if (nichtsGenommen) {
        // Nothing taken: the cursor and the selection as they were before the key.
        c.setPosition(imText(m_nAnker));
        c.setPosition(imText(m_nPosition), QTextCursor::KeepAnchor);
    } else {
        c.setPosition(imText(cursorDanach));
    }
    m_box->setTextCursor(c);
    MerkeCursor();
    const QString hinweis =
        QString::fromStdString(
            Uebersetzt(7466, "Hier höchstens %1 Zeilen zu je %2 Zeichen: mehr passt nicht in "
                             "den Ausdruck."))
            .replace(QStringLiteral("%1"), QString::number(zeilen))
            .replace(QStringLiteral("%2"), QString::number(zeichen));
    pf::noteRefusedEntry(m_box, hinweis.toStdString(), m_hinweisOrt);
}

void CZeilenGrenze::MerkeCursor()
{
    const QTextCursor c = m_box->textCursor();
    m_nAnker = c.anchor();
    m_nPosition = c.position();
}
