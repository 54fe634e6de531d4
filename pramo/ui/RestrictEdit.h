#pragma once

#include <QLineEdit>

// The edit of a test number: every typed letter becomes upper case, and only digits, 'A' to
// 'Z', '-' and '_' get through; any other character, control keys such as Ctrl+V included, is
// dropped with a beep. Pasting by mouse and dropping text are off too, so a key never holds a
// character that the stored record would have to change.
class CRestrictEdit : public QLineEdit
{
public:
    explicit CRestrictEdit(QWidget *parent = nullptr);

    static bool IstErlaubt(QChar c);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
