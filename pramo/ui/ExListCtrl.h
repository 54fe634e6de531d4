#pragma once

#include "platform/Dc.h"

#include <QTreeView>
#include <functional>
#include <span>
#include <string_view>

class CAnzeigeBermerkungDlg;
class CVersuch;
class CVersuchListModel;

// The row whose remark the popup shows; -1 for none.
extern int g_nBemerkungZeile;

// The test list: a report-style list over the records of its model. Every cell is drawn by an
// item delegate through the drawing routines below, which tests run on the recorder.
class CExListCtrl : public QTreeView
{
public:
    explicit CExListCtrl(QWidget *parent = nullptr);
    ~CExListCtrl() override;

    void SetModell(CVersuchListModel *modell);
    CVersuchListModel *Modell() const { return m_pModell; }

    // Font height and row height as percentages of the parent window's font and of the
    // row height that the font needs.
    void SetSchriftProzent(int schriftProzent, int zeilenProzent);
    void SelectSchrift(pf::Dc &dc) const;
    int GetZeilenHoehe() const;
    // The width a column needs to show its heading and the text whole; the status column
    // needs room for its symbols up to the remark marker.
    int PassendeBreite(int spalte, std::string_view text) const;
    // The width that shows the widest text of a column in all rows whole; 0 without rows.
    int BreitesteZelle(int spalte) const;

    // One row; spalten are the label rectangles of its cells by column index.
    void DrawItem(pf::Dc &dc, const pf::Rect &zeile, std::span<const pf::Rect> spalten,
                  const CVersuch &v, bool ausgewaehlt) const;
    // One cell of a row with its share of the row's background: what the delegate draws.
    static void ZeichneZelle(pf::Dc &dc, const pf::Rect &zelle, int spalte, const CVersuch &v,
                             bool ausgewaehlt);
    static void ZeichneStatusspalte(pf::Dc &dc, const pf::Rect &r, const CVersuch &v);
    static void ZeichneMethodenbalken(pf::Dc &dc, int links, int oben, int rechts, int unten,
                                      int status);
    static void ZeichneStatistikZeichen(pf::Dc &dc, int x, int oben, int unten);
    static void ZeichneMarke(pf::Dc &dc, int x, int oben, int unten, int wert);
    static void ZeichneBemerkungZeichen(pf::Dc &dc, int x, int oben, int unten);
    static pf::Color ZeilenFarbe(const CVersuch &v, bool ausgewaehlt);

    // The remark popup follows the mouse over the remark markers of the status column.
    void SetBemerkungDlg(CAnzeigeBermerkungDlg *dlg) { m_pBemerkung = dlg; }
    // punkt in the list's viewport, bildschirm the same point on the screen.
    void OnMouseMove(const QPoint &punkt, const QPoint &bildschirm);

    // Key notifications of the list (key, modifiers); true when the key was handled.
    std::function<bool(int, Qt::KeyboardModifiers)> m_onTaste;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static void ZeichneZellenInhalt(pf::Dc &dc, const pf::Rect &zelle, int spalte,
                                    const CVersuch &v);
    int ObersteZeile() const;

    CVersuchListModel *m_pModell = nullptr;
    CAnzeigeBermerkungDlg *m_pBemerkung = nullptr;
    pf::Font m_schrift;
    int m_nZeilenProzent = 100;
    int m_nGemesseneHoehe = 0;
};
