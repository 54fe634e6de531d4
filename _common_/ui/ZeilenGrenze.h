#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QWidget;

// Holds a printed remark's box to the lines and characters its printout prints whole: a key,
// or the rest of a paste, that would take the text further is refused as if typed key by key,
// and the box says so. A text stored longer stays as it is; a change must not take it further.
class CZeilenGrenze : public QObject
{
public:
    // zeilenVon: the text's lines as the program stores them.
    using Zerlegung = std::function<std::vector<std::string>(const std::string &)>;
    CZeilenGrenze(QPlainTextEdit *box, int zeilen, int zeichen, Zerlegung zeilenVon);

    int Zeilen() const { return m_nZeilen; }
    int Zeichen() const { return m_nZeichen; }
    // While set, a text the program puts into the box is taken as it is.
    void SetUngeprueft(bool ungeprueft) { m_bUngeprueft = ungeprueft; }
    // The note of a refused key shows over this room (pf::makeNoteRoom) instead of under the box.
    void SetHinweisOrt(const QWidget *ort) { m_hinweisOrt = ort; }

private:
    void Begrenze();
    void MerkeCursor();

    QPlainTextEdit *m_box;
    int m_nZeilen;
    int m_nZeichen;
    Zerlegung m_zeilenVon;
    QString m_strLetzte;
    bool m_bUngeprueft = false;
    const QWidget *m_hinweisOrt = nullptr;
    int m_nAnker = 0;
    int m_nPosition = 0;
};
