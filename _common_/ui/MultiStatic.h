#pragma once

#include "platform/Dc.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

// A label that draws the markup "<h>" raised, "<t>" lowered and "<n>" normal, 3 pixels each
// way, and switches to the Symbol font at "<fs>" (Greek letters) and back at "<fn>". A dialog
// registers it with addCustom; its text goes by id like a static's.
class CMultiStatic : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetQText WRITE SetQText)

public:
    // Alignment 0 left, 2 right.
    explicit CMultiStatic(QWidget *parent = nullptr, int ausrichtung = 0);

    void SetText(std::string_view text);
    const std::string &GetText() const { return m_strText; }

    // Draws from the rectangle's top (left or right aligned) with the fonts of the control.
    void ZeichneText(pf::Dc &dc, std::string_view text, const pf::Rect &r);
    // Width of the text without its tags, fonts switched as drawing switches them; the font
    // selected before comes back.
    int GetTextBreite(pf::Dc &dc, std::string_view text, const pf::Font &normal,
                      const pf::Font &symbol);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    int m_nAusrichtung;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString GetQText() const { return QString::fromStdString(m_strText); }
    void SetQText(const QString &text) { SetText(text.toStdString()); }
    void ErzeugeSchriften();

    std::string m_strText;
    std::optional<pf::Font> m_fontNormal;
    std::optional<pf::Font> m_fontSymbol;
};

// Right-aligned.
class CMultiStaticR : public CMultiStatic
{
    Q_OBJECT

public:
    explicit CMultiStaticR(QWidget *parent = nullptr) : CMultiStatic(parent, 2) {}
};
