#pragma once

#include "platform/Dc.h"

#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The column of test-method buttons left of the test list: one item per method of the normal
// or the railway-ballast list, each drawn as a raised button with the status glyph of the
// method in the focused test. Items are drawn through pf::Dc, so tests run them on the recorder.
class CButtonListbox : public QWidget
{
public:
    static constexpr int kItemHoehe = 28;

    explicit CButtonListbox(QWidget *parent = nullptr);

    void Init();
    void ErzeugeListen();
    void FuelleListe();
    void SetKatalogModus(bool katalog);
    bool IsKatalogModus() const { return m_bKatalog; }
    void SetAlt(bool alt);
    bool IsAlt() const { return m_bAlt; }
    void SetGeplant(const std::string &key, bool geplant);
    bool IstGeplant(int i) const;
    std::string GetSchluessel(int i) const;
    std::string GetName(int i) const;
    void LoescheStatus();
    // "key:status"
    void SetzeStatus(const std::string &eintrag);

    int GetAnzahl() const { return static_cast<int>(m_aItems.size()); }
    int GetAktuell() const { return m_nAktuell; }
    pf::Rect GetItemRect(int i) const;
    int ItemAnPunkt(const QPoint &punkt) const;

    // A click on an item: it becomes the current one, then this runs (also for the item
    // clicked last). Arrow keys only move the current item.
    std::function<void(int)> m_onKlick;
    void Klick(int i);

    void DrawItem(pf::Dc &dc, int i, const pf::Rect &r) const;
    // Colours of the items; the system colours of the widget's palette.
    pf::Color FarbeFlaeche() const;
    pf::Color FarbeGrauText() const;
    pf::Color FarbeText() const;

    std::map<std::string, std::string> m_mapStatus;
    std::set<std::string> m_mapGeplant;
    int m_nHover = -1;
    std::vector<std::string> m_listeNormal;
    std::vector<std::string> m_listeGleisschotter;

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    void ZeichneSchaltflaeche(pf::Dc &dc, const pf::Rect &r, const std::string &name,
                              const std::string &status, bool hover, bool geplant) const;

    bool m_bAlt = false;
    bool m_bKatalog = false;
    int m_nAktuell = -1;
    int m_nGedrueckt = -1;
    std::vector<std::string> m_aItems;
};
