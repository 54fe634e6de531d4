#pragma once

// A window opened as the user meets it: where the focus stands, what is selected there, and
// where the first key goes.

#include "platform/Dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <string>

#include "Tippen.h"

namespace oeffnentest {

struct Geoeffnet
{
    int ergebnis = 0;         // how the window ended
    QWidget *fokus = nullptr; // where the focus stood as it opened
    std::string markiert;     // what was selected there
};

// The window opened and shown; then "7" typed and Return.
inline Geoeffnet OeffneUndTippeSieben(pf::ModalDialog &dlg)
{
    Geoeffnet g;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        pmtest::ZeigeAktiv(w);
        g.fokus = QApplication::focusWidget();
        if (auto *feld = qobject_cast<QLineEdit *>(g.fokus))
            g.markiert = feld->selectedText().toStdString();
        pmtest::Tippe(QStringLiteral("7"));
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
        if (!w.hasEnded())
            w.endDialog(pf::IdCancel);
    });
    g.ergebnis = dlg.doModal();
    return g;
}

} // namespace oeffnentest
