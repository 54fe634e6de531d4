#include "platform/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>

namespace {

class Panel : public QWidget, public pf::ControlHost
{
public:
    Panel() : pf::ControlHost(this, 0) {}
};

// Real key presses at the end of the field, as a user types them.
void Tippe(QLineEdit &edit, const QString &tasten)
{
    edit.end(false);
    for (const QChar c : tasten) {
        QKeyEvent druck(QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&edit, &druck);
    }
}

// What the field shows; the program reads its number with the point.
std::string Gezeigt(const Panel &p)
{
    return p.controlAs<QLineEdit>(1001)->text().toStdString();
}

} // namespace

TEST(NumberEdit, KeysThatMakeNoNumberAreRefused)
{
    struct Fall
    {
        unsigned stil;
        const char *vorher;
        const char *tasten;
        const char *nachher;
    };
    const Fall faelle[] = {
        {pf::EditNumber, "147.5", "abc", "147.5"},
        {pf::EditNumber, "", "12,5", "12,5"},
        {pf::EditNumber, "", "2:25", "2:25"}, // ',', ':' and ';' are read as the point
        {pf::EditNumber, "", "3;5", "3;5"},
        {pf::EditNumber, "", "1.2.3", "1.23"}, // one separator only
        {pf::EditNumber, "", "1,2.3", "1,23"},
        {pf::EditNumber, "", " 4 g", "4"},
        {pf::EditNumber, "", "-5", "5"}, // no sign where no negative value makes sense
        {pf::EditNumber, "", "1e3", "13"},
        {pf::EditNumber | pf::EditSigned, "", "-5,5", "-5,5"},
        {pf::EditNumber | pf::EditSigned, "", "5-", "5"},
        {pf::EditNumber | pf::EditSigned, "", "--5", "-5"},
        {pf::EditSingle, "", "12a", "12a"}, // other edits take any text
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.vorher) + " + " + f.tasten);
        Panel p;
        auto *edit = static_cast<QLineEdit *>(p.addEdit(1001, f.stil));
        p.setText(1001, f.vorher);
        Tippe(*edit, QString::fromUtf8(f.tasten));
        EXPECT_EQ(Gezeigt(p), f.nachher);
    }
}

TEST(NumberEdit, PastedTextMustBeANumberAsAWhole)
{
    Panel p;
    auto *edit = static_cast<QLineEdit *>(p.addEdit(1001, pf::EditNumber));
    QApplication::clipboard()->setText("12a");
    edit->paste();
    EXPECT_EQ(Gezeigt(p), "");
    QApplication::clipboard()->setText("12,5");
    edit->paste();
    EXPECT_EQ(Gezeigt(p), "12,5");
    edit->selectAll();
    QApplication::clipboard()->setText("abc");
    edit->paste();
    EXPECT_EQ(Gezeigt(p), "12,5");
}

TEST(NumberEdit, ScriptedTypingGoesKeyByKeyAndTheProgramsTextsStay)
{
    Panel p;
    p.addEdit(1001, pf::EditNumber);
    p.setText(1001, "147.5");
    EXPECT_TRUE(p.type(1001, "abc"));
    EXPECT_EQ(Gezeigt(p), "147.5"); // the first letter is refused, the old text stays
    EXPECT_TRUE(p.type(1001, "12a"));
    EXPECT_EQ(Gezeigt(p), "12");
    p.setText(1001, "n.b.");
    EXPECT_EQ(Gezeigt(p), "n.b."); // a stored text is shown as it is, to be corrected

    // A limit keeps the number rule, and the rule keeps the limit.
    p.setLimit(1001, 4);
    EXPECT_TRUE(p.type(1001, "12345x"));
    EXPECT_EQ(Gezeigt(p), "1234");
    EXPECT_TRUE(p.type(1001, "1a,5"));
    EXPECT_EQ(Gezeigt(p), "1.5"); // left: shown as it is read
}

TEST(NumberEdit, ReadOnlyEditsShowTheWindowColour)
{
    Panel p;
    QWidget *fest = p.addEdit(1001, pf::EditReadOnly);
    QWidget *frei = p.addEdit(1002);
    const QBrush fenster = p.palette().brush(QPalette::Window);
    const QBrush papier = p.palette().brush(QPalette::Base);
    ASSERT_NE(fenster, papier);
    EXPECT_EQ(fest->palette().brush(QPalette::Base), fenster);
    EXPECT_EQ(frei->palette().brush(QPalette::Base), papier);
    p.setReadOnly(1002, true);
    p.setReadOnly(1001, false);
    EXPECT_EQ(frei->palette().brush(QPalette::Base), fenster);
    EXPECT_EQ(fest->palette().brush(QPalette::Base), papier);
}
