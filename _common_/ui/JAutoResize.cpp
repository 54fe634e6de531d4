/*
 * Init records where each child of a dialog without a layout sits, with flags chosen from that
 * place; OnSize then shifts or stretches those rectangles by the dialog's growth over its first
 * size. The place and size are stored in "WinPos" under the given name with the primary screen's
 * width, and restored only for that width.
 */
#include "JAutoResize.h"

#include "AppEinstellungen.h"
#include "FensterPlatzierung.h"
#include "StringTool.h"
#include "platform/Controls.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>
#include <array>
#include <charconv>
#include <cstdint>

namespace {

constexpr const char *kSektion = "WinPos";

// 0 when the dialog is no ControlHost or the child has no id there.
int IdVon(QWidget *dialog, QWidget *kind)
{
    if (auto *host = dynamic_cast<pf::ControlHost *>(dialog))
        for (int id : host->controlIds())
            if (host->control(id) == kind)
                return id;
    return 0;
}

// The five numbers of a stored place, or false when the text holds anything else.
bool LesePlatz(const std::string &text, std::array<int, 5> &werte)
{
    const CStringTool t(text);
    // Example: "1920, 100, 50, 640, 480" passes once each field is trimmed; four fields, or "12a",
    // fail.
    if (t.GetFieldCount(',') != 5)
        return false;
    for (int i = 0; i < 5; ++i) {
        const std::string feld = Trim(t.GetField(',', i));
        const char *ende = feld.data() + feld.size();
        const auto [p, ec] = std::from_chars(feld.data(), ende, werte[size_t(i)]);
        if (ec != std::errc() || p != ende || feld.empty())
            return false;
    }
    return true;
}

} // namespace

int GetBildschirmBreite()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

void JAutoResize::Init(QWidget *dialog, std::string_view name, int modus)
{
    m_strName = std::string(name);
    if (!dialog)
        return;
    // Collected once, and only without a layout.
    if (m_aItems.empty() && !dialog->layout()) {
        const int W = dialog->width();
        const int H = dialog->height();
        m_nBreite = W;
        m_nHoehe = H;
        for (QObject *o : dialog->children()) {
            auto *kind = qobject_cast<QWidget *>(o);
            if (!kind || kind->isWindow())
                continue;
            const QRect g = kind->geometry();
            const int l = g.x(), t = g.y(), r = g.x() + g.width(), b = g.y() + g.height();
            int flags = 0;
            // Report lists show rows without branches; a tree shows its branches.
            auto *baum = qobject_cast<QTreeView *>(kind);
            if (dynamic_cast<pf::ListView *>(kind) || (baum && !baum->rootIsDecorated())) {
                flags = Breiter | Hoeher;
            } else if (baum) {
                flags = Hoeher;
            } else {
                // Example: in a 400 by 300 dialog, a button with left 300 and bottom 285 follows
                // the bottom-right corner.
                if (modus == 0 && H - b < 30 && l > W / 2)
                    flags |= NachRechts | NachUnten;
                if (modus == 1 && W - r <= 30 && l > W / 2)
                    flags |= NachRechts;
                if (l < W / 2 && r > W - 50 && t < 120 && b > H - 50)
                    flags |= Breiter | Hoeher;
            }
            if (flags != 0)
                m_aItems.push_back({flags, kind, IdVon(dialog, kind), l, t, r, b});
        }
    }
    LadePosition(dialog);
}

void JAutoResize::OnSize(QWidget *dialog, int cx, int cy)
{
    if (m_aItems.empty())
        return;
    // Growing from 400 by 300 to 500 by 360 gives dx 100 and dy 60; that button's top left moves
    // from (300, 260) to (400, 320).
    const int dx = cx - m_nBreite;
    const int dy = cy - m_nHoehe;
    for (const ResizeItem &item : m_aItems) {
        if (!item.pWnd)
            continue;
        int l = item.left, t = item.top, r = item.right, b = item.bottom;
        if (item.nFlags & NachRechts) {
            l += dx;
            r += dx;
        }
        if (item.nFlags & NachUnten) {
            t += dy;
            b += dy;
        }
        if (item.nFlags & Breiter)
            r += dx;
        if (item.nFlags & Hoeher)
            b += dy;
        // Always from the recorded rectangle, so repeated resizes do not add up.
        item.pWnd->setGeometry(l, t, r - l, b - t);
    }
    if (dialog)
        dialog->update();
}

void JAutoResize::SpeicherePosition(QWidget *dialog)
{
    if (m_strName.empty() || !dialog)
        return;
    // Keeps only the low 16 bits: 70000 is stored as 4464.
    const auto kurz = [](int v) { return std::to_string(int(static_cast<std::int16_t>(v))); };
    const QPoint p = dialog->pos();
    GetProfil().WriteProfileString(kSektion, m_strName,
                                   std::to_string(GetBildschirmBreite()) + "," + kurz(p.x()) + "," +
                                       kurz(p.y()) + "," + kurz(dialog->width()) + "," +
                                       kurz(dialog->height()));
}

void JAutoResize::LadePosition(QWidget *dialog)
{
    if (m_strName.empty() || !dialog)
        return;
    std::array<int, 5> w{};
    if (!LesePlatz(GetProfil().GetProfileString(kSektion, m_strName), w))
        return;
    // A place stored for another screen width, or smaller than 200 in either direction, is
    // ignored.
    if (w[0] != GetBildschirmBreite() || w[3] <= 199 || w[4] <= 199)
        return;
    const QRect platz = PlatzAufBildschirm(*dialog, QRect(w[1], w[2], w[3], w[4]));
    dialog->move(platz.topLeft());
    dialog->resize(platz.size());
}
