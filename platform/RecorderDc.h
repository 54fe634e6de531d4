#pragma once

#include "Dc.h"

#include <memory>

namespace pf {

// One drawing call as the recorder saw it, with the state it was drawn in.
struct DcRecord
{
    enum class Kind {
        Line,
        Polyline,
        Polygon,
        Rectangle,
        Ellipse,
        FillRect,
        Text,
        TextRect,
        Image
    };

    Kind kind = Kind::Line;
    // Logical units as given. Line: start and end; Rectangle, Ellipse, FillRect, TextRect, Image:
    // (left, top) and (right, bottom); Text: the point the text was drawn at (the current
    // position when the alignment follows it).
    std::vector<Point> points;
    std::string text;
    unsigned flags = 0; // TextRect
    Color fill{};       // FillRect
    Size imageSize{};   // Image
    Mapping mapping = Mapping::Pixels;
    Point logicalOrigin;
    Pen pen;
    Brush brush;
    Font font;
    Color fontColor{};
    Color backgroundColor{};
    Background background = Background::Opaque;
    Alignment alignment;
    Mix mix = Mix::Copy;
    std::optional<Rect> clip;

    // Point i as it lies with the window origin at 0.
    Point at(std::size_t i) const
    {
        return {points.at(i).x - logicalOrigin.x, points.at(i).y - logicalOrigin.y};
    }
};

// Draws nothing and records every drawing call; text is measured with the real fonts at the
// resolution of the given device, so that layout code measures as it would on paper.
class RecorderDc : public Dc
{
public:
    explicit RecorderDc(const DeviceCaps &caps = DeviceCaps::a4(600));
    ~RecorderDc() override;

    const std::vector<DcRecord> &records() const { return m_records; }
    void clearRecords() { m_records.clear(); }
    // The text records in drawing order, and the first one with exactly this text.
    std::vector<const DcRecord *> texts() const;
    const DcRecord *findText(std::string_view text) const;

    void lineTo(Point p) override;
    void polyline(std::span<const Point> pts) override;
    void polygon(std::span<const Point> pts) override;
    void rectangle(const Rect &r) override;
    void ellipse(const Rect &r) override;
    void fillRect(const Rect &r, Color c) override;
    void textAt(Point p, std::string_view text) override;
    int textInRect(std::string_view text, Rect &r, unsigned flags) override;
    bool drawImage(const Rect &dest, const ImageView &img,
                   std::optional<Rect> src = std::nullopt) override;

protected:
    Extent measure(std::string_view shown) override;
    void stateChanged() override;

private:
    DcRecord &add(DcRecord::Kind kind, std::vector<Point> pts);

    struct Probe;
    std::unique_ptr<Probe> m_probe;
    std::vector<DcRecord> m_records;
};

} // namespace pf
