#include "MessageBoxWidget.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace pf {
namespace {

QMessageBox::StandardButton standardButton(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & 0xF0) {
    case MbIconError:
        return QMessageBox::Critical;
    case MbIconQuestion:
        return QMessageBox::Question;
    case MbIconWarning:
        return QMessageBox::Warning;
    case MbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box needs a widget application on a platform that has a screen somebody looks at.
bool canShow()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

Answer showMessageBox(const MessageRecord &box, QWidget *owner)
{
    QMessageBox dialog(iconOf(box.style), QString::fromStdString(box.caption),
                       QString::fromStdString(box.text), QMessageBox::NoButton, owner);
    // Texts are plain: a '<' in a path or in a marked-up label must not turn into rich text.
    dialog.setTextFormat(Qt::PlainText);
    const auto buttons = messageButtons(box.style);
    for (Answer a : buttons)
        dialog.addButton(standardButton(a));
    dialog.setDefaultButton(standardButton(defaultAnswer(box.style)));
    // Closing the box counts as Cancel where there is one, as OK for a lone OK button.
    for (Answer a : buttons)
        if (a == Answer::Cancel || buttons.size() == 1)
            dialog.setEscapeButton(standardButton(a));
    dialog.exec();
    const auto clicked = dialog.standardButton(dialog.clickedButton());
    for (Answer a : buttons)
        if (standardButton(a) == clicked)
            return a;
    return defaultAnswer(box.style);
}

void installMessageBoxWidget()
{
    setMessagePresenter([](const MessageRecord &box, QWidget *owner) -> std::optional<Answer> {
        if (!canShow())
            return std::nullopt;
        return showMessageBox(box, owner);
    });
}

} // namespace pf
