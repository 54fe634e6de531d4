#pragma once

#include <QLineEdit>

// An edit that takes typed characters only while its text is shorter than its limit. Text
// that is pasted or set by the program is not limited.
class CMaxCharsEdit : public QLineEdit
{
public:
    explicit CMaxCharsEdit(QWidget *parent = nullptr);

    int m_nMaxChars = 10;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
