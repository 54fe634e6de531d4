#pragma once

#include "KurvenDiagramm.h"
#include "MaterialAnforderungen.h"
#include "TextEinpassen.h"
#include "platform/Dc.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVersuch;

// Keeps the drawing state that the page renderers change (text colour, alignment, background
// mode, pen, brush) and puts it back when it goes.
class CDCZustand
{
public:
    CDCZustand(pf::Dc &dc, pf::Background modus);
    ~CDCZustand();
    CDCZustand(const CDCZustand &) = delete;
    CDCZustand &operator=(const CDCZustand &) = delete;

    void Wiederherstellen();

private:
    pf::Color m_textFarbe;
    pf::Alignment m_ausrichtung;
    pf::Background m_hintergrundModus;
    pf::Pen m_stift;
    pf::Brush m_pinsel;
    pf::Dc &m_dc;
};

// One printed page of the test report of one record. Lengths are 0.01 mm with y upwards, so a
// place below the top edge T has a smaller y than T.
//
// The page holds its own copy of the record: a preview may stay open while the test list
// deletes or changes the record it was made from.
class CDruckSeite
{
public:
    CDruckSeite();
    ~CDruckSeite();
    CDruckSeite(const CDruckSeite &) = delete;
    CDruckSeite &operator=(const CDruckSeite &) = delete;

    bool Init(std::shared_ptr<const CVersuch> versuch, int seite);
    void Zeichnen(pf::Dc &dc, pf::Rect rcDruck);

    void BerechneLayout();
    int BerechneSiebtabellenhoehe() const;
    // The header; returns the y below it. A value takes a second line on page A only, whose
    // contents follow the header down.
    int ZeichneKopf(pf::Dc &dc);
    // Label/value pairs one after another ("SPACE", "SPACE" for a gap) and the wrapped
    // regulation lines; returns the header's height as a negative number.
    int ErzeugeKopfDaten(std::vector<std::string> &paare,
                         std::vector<std::string> &vorschrift) const;
    // A header value stays left of the logo box: in the value face where it fits, else in a
    // face as much smaller as it needs, else wrapped into a second line, the two in the largest
    // face that holds them; what they cannot hold at the smallest face is cut and marked.
    struct KopfWert
    {
        std::vector<std::string> zeilen;
        int hoehe = 0; // the face's cell height
    };
    static constexpr int kKopfWertEinzug = 2000; // right of the labels
    static constexpr int kKopfLuecke = 100;      // left of the logo box
    static constexpr int kKopfWertZeilen = 2;
    // A label longer than the value column's indent pushes its row's value right, by no more
    // than half the row; the gap between the two.
    static constexpr int kKopfLabelLuecke = 60;
    // Pages whose contents stand at a fixed place below the header give the regulation no more
    // lines than this, and move their contents down as far as the header needs.
    static constexpr int kKopfVorschriftZeilen = 2;
    // Into `breite` from its left, in at most `hoechstens` lines; smaller faces are `grund` in
    // a smaller height, the value face by default.
    KopfWert PasseKopfWertEin(pf::Dc &dc, const std::string &wert, int breite, int hoechstens,
                              const pf::Font *grund = nullptr) const;
    // Moves the contents of pages B to F down where the header reaches below their place, to
    // kKopfAbsatz below the header's bottom `kopfUnten`; whether they moved.
    static constexpr int kKopfAbsatz = 120;
    bool RueckeUnterKopf(int kopfUnten);
    // The places of the page's contents that move with the header.
    std::vector<pf::Point *> InhaltsPunkte();
    // The header's line pitch, its faces follow it; at most kKopfZeile.
    static constexpr int kKopfZeile = 330;
    int m_kopfZeilenabstand = kKopfZeile;
    // The header of pages B to F and the page's contents below it. Where moving the contents
    // below the header would take them into the foot area (page 1) or below the print
    // rectangle, the header's lines close up, down to the smallest legible face.
    void ZeichneKopfUeber(pf::Dc &dc, const std::function<void(pf::Dc &)> &inhalt);

    void ZeichneLogo(pf::Dc &dc);
    void ZeichneRahmen(pf::Dc &dc);
    void ZeichneUnterschrift(pf::Dc &dc);
    void ZeichneBemerkung(pf::Dc &dc);
    void ZeichneVersion(pf::Dc &dc);
    void ZeichneSeitenzahl(pf::Dc &dc);
    void ZeichneFusszeile(pf::Dc &dc, const pf::Rect &rcDruck);
    // Alignment code 0 left, 1 centre, 2 right.
    void ZeichneProduktzeile(pf::Dc &dc, int x, int y, int ausrichtung);

    // The remark block: the label, the sieving sentence and the remark's lines, from
    // m_ptBemerkung.x to a little left of the divider beside it (the signature box's on page 1,
    // the place and date box's on page X) and from the label down to the bottom of the foot
    // area. Its lines stand 300 apart in the remark font where they fit so; where they do not,
    // all of them move closer in a smaller face, never below the legible kBemerkungMindesthoehe.
    static constexpr int kBemerkungZeilen = 6; // lines the record keeps
    static constexpr int kBemerkungZeilenabstand = 300;
    static constexpr int kBemerkungMindesthoehe = kLesbarMindesthoehe;
    static constexpr int kBemerkungEinzug = 200;
    static constexpr int kTrennerUnterschrift = 11000; // right of the print rectangle's left
    static constexpr int kTrennerOrtDatum = 8400;      // left of its right
    static constexpr int kBemerkungLuecke = 100;
    static pf::Font BemerkungSchrift();
    // Where the remark's lines end on a page laid out on the print rectangle.
    static int BemerkungRechts(bool gleisschotter, const pf::Rect &druck);
    pf::Rect GetBemerkungsBlock() const;
    // Remark lines the page prints whole whether the sieving sentence stands above them or
    // not, which the sentence may come to do after the remark was typed: what the base data's
    // box takes, page 1's or page X's.
    static int BemerkungZeilenAufSeite(bool gleisschotter);
    // Characters a remark line may have so that it prints whole on every page that prints the
    // remark, on an A4 sheet with the settings' margins; the base data hold the user to it.
    static int BemerkungZeichenProZeile();

    // Text helpers that draw in the page's fonts.
    void ZeichneText(pf::Dc &dc, int x, int y, const std::string &text);
    void ZeichneWertMitVergleich(pf::Dc &dc, int x, int y, const std::string &anforderung);
    void ZeichneErfuelltStempel(pf::Dc &dc, int x, int y, const std::string &code);

    // Results of the grading page; each returns the y below what it drew.
    int ZeichneErgebnisliste(pf::Dc &dc, int y);
    int ZeichneErgebnisse(pf::Dc &dc, int y);
    void ZeichneErgebniszeile(pf::Dc &dc, int x, int y, const std::string &zeile, bool kopf);

    // Sieve tables, washing section, title and verdict line.
    void ZeichneSiebtabellen(pf::Dc &dc);
    void ZeichneSiebtabelle(pf::Dc &dc);
    void ZeichneSiebtabelleGleisschotter(pf::Dc &dc);
    void ZeichneWasserbausteinSiebtabelle(pf::Dc &dc, int x, int y, const std::string &siebe,
                                          const std::string &massen,
                                          const std::string &rueckstaende,
                                          const std::string &durchgaenge,
                                          const std::string &gesamtmasse,
                                          const std::string &anforderungen);
    int ZeichneAuswaschen(pf::Dc &dc, int y);
    static constexpr int kTitelRand = 100; // the designation's room inside the title box
    void ZeichneTitel(pf::Dc &dc, const std::string &titel);
    void ZeichneBewertung(pf::Dc &dc, int x, int y, const std::string &satz);

    // Page B: the petrography table, turned a quarter on the page.
    void ZeichnePetrographie(pf::Dc &dc);

    // Page C: the planned sections one below the other. Each takes and returns a running
    // offset below the common start, or the height it used.
    void ZeichneSeiteC(pf::Dc &dc);
    int ZeichneBruchflaechigkeit(pf::Dc &dc, int modus);
    int ZeichneBruchflaechigkeitAlt(pf::Dc &dc);
    int ZeichneStofflicheZusammensetzung(pf::Dc &dc, int versatz);
    // The height down to the foot of its totals line; 0 when there is no composition.
    int ZeichneRCZusammensetzung(pf::Dc &dc, int versatz);
    int ZeichneSandaequivalent(pf::Dc &dc, int versatz);
    void ZeichneLaenger100(pf::Dc &dc, int versatz);

    // Page D: the alkali classification from its cell and line layouts.
    void ZeichneAlkaliSeite(pf::Dc &dc);

    // Pages E (0) and F (1): the armourstone size or mass distribution.
    void ZeichneWasserbausteine(pf::Dc &dc, int seite);
    void ZeichneGroessenverteilung(pf::Dc &dc);
    void ZeichneSteinform(pf::Dc &dc);

    // Page X of railway ballast.
    void ZeichneSeiteX(pf::Dc &dc);
    void ZeichneKopfGleisschotter(pf::Dc &dc);
    void ZeichneGleisschotterBewertung(pf::Dc &dc);
    void ZeichneStellungnahme(pf::Dc &dc);
    void ZeichneFusszeileGleisschotter(pf::Dc &dc, const pf::Rect &rcDruck);
    void ZeichneOrtDatum(pf::Dc &dc);
    void ZeichneUnterkornHinweis(pf::Dc &dc);

    // Page Y of railway ballast. kornform 1: shape index, 0: flakiness.
    void ZeichneGleisschotterSeite2(pf::Dc &dc);
    void ZeichneGsReinheit(pf::Dc &dc);
    void ZeichneGsKornformPlattigkeit(pf::Dc &dc, int kornform);
    void ZeichneGsLaenger100(pf::Dc &dc);
    void ZeichneGsWasseraufnahme(pf::Dc &dc);
    void ZeichneGsKristallisation(pf::Dc &dc);
    void ZeichneGsUmwelt(pf::Dc &dc);

    const CVersuch *GetVersuch() const { return m_pVersuch.get(); }
    int GetSeite() const { return m_nSeite; }
    // The page's letter ('A' .. 'Y'), or 0 when its number lies beyond the record's pages.
    char GetBuchstabe() const;
    // The grading curve of page A is drawn smooth unless the sieving asked for a polygon.
    bool IsSieblinieStetig() const;

    // Chart data of the record.
    CKurvenDiagramm m_kurven;

    // Fonts, made anew for every drawing of the page.
    pf::Font m_fontMono33;
    pf::Font m_fontMono33Fett;
    pf::Font m_fontMono28Halbfett;
    pf::Font m_fontMono33Senkrecht;
    pf::Font m_fontSerif25;
    pf::Font m_fontSerif31;
    pf::Font m_fontSerif31Fett;
    pf::Font m_fontSerif31Senkrecht;
    pf::Font m_fontSerif42;
    pf::Font m_fontSerif45Senkrecht;
    pf::Font m_fontSymbol33;
    pf::Font m_fontSans35;
    pf::Font m_fontMono45;

    CMaterialAnforderungen m_anforderungen;
    pf::Rect m_rcDruck;

    // Block layout, from m_rcDruck and the record.
    pf::Rect m_rcFussbereich;
    pf::Rect m_rcFussleiste;
    pf::Rect m_rcBewertung;
    pf::Rect m_rcLogo;
    pf::Rect m_rcTitel;
    pf::Rect m_rcDiagramm;
    pf::Rect m_rcSiebtabelle;
    pf::Point m_ptKopf;
    pf::Point m_ptKopfGleisschotter;
    pf::Point m_ptUnterkornHinweis;
    pf::Point m_ptUnterschrift;
    pf::Point m_ptBruchflaechigkeit;
    pf::Point m_ptStofflich;
    pf::Point m_ptAbschnittC;
    pf::Point m_ptAuswaschen;
    pf::Point m_ptErgebnisliste;
    pf::Point m_ptPetrographie;
    pf::Point m_ptAlkali;
    pf::Point m_ptWasserbausteine;
    pf::Point m_ptWbsTabelle;
    pf::Point m_ptErgebnisse;
    pf::Point m_ptGsKornform;
    pf::Point m_ptGsPlattigkeit;
    pf::Point m_ptBemerkung;
    pf::Point m_ptGsLaenger100;
    pf::Point m_ptGsUmwelt;
    pf::Point m_ptGsReinheit;
    pf::Point m_ptSeitenzahl;
    pf::Point m_ptGsWasseraufnahme;
    pf::Point m_ptGsKristallisation;

    // The page fonts; every drawing of the page makes them anew.
    void ErzeugeSchriften();

private:
    void ZeichneSieblinie(pf::Dc &dc);
    // The verdict line of a page-Y section in the page's serif font.
    void ZeichneGsBewertung(pf::Dc &dc, int x, int y, const std::string &satz);
    // Whether the record's test-method list holds the token "[key:status]".
    bool HatToken(const std::string &schluessel, char status) const;
    // The record's field part, empty without a record.
    std::string Teil(int feld, int teil) const;

    std::shared_ptr<const CVersuch> m_pVersuch;
    int m_nSeite = 0;
};

using CDruckSeitenArray = std::vector<std::unique_ptr<CDruckSeite>>;

// The letters of the pages the record has, in the order A, B, C, D, E, F, X, Y.
std::string GetSeitenFolge(const CVersuch &versuch);

// Appends one page per page letter of the record, each bound to one shared copy of it with its
// signature loaded.
void ErzeugeDruckSeiten(const CVersuch &versuch, CDruckSeitenArray &seiten);

// Fraction labels and openings of the railway-ballast table from the sieve list; every list
// ';'-separated.
void BildeSiebfraktionen(const std::string &siebe, std::string &fraktionen,
                         std::string &oeffnungen);
// Requirement texts (with the Symbol font's comparison signs) and verdict words per opening,
// from the requirement groups of the record.
void BildeSiebAnforderungen(const std::string &oeffnungen, const std::string &gruppen,
                            std::string &anforderungen, std::string &bewertungen);

// A line from (x1, y) to (x2, y).
void ZeichneLinie(pf::Dc &dc, int x1, int y, int x2);

// The lines a remark block of at most `zeilen` lines prints, line for line as stored: an empty
// piece stays an empty line, the empty pieces at the end are left out. A piece that does not
// fit, and the last line printed when further pieces are left out, are cut and end in "…".
std::vector<std::string> BemerkungImBlock(const std::vector<std::string> &stuecke, int zeilen,
                                          const std::function<bool(std::string_view)> &passt);

// Where the lines of a remark block stand: the bottom of the first line, the distance down to
// the next and the cell height of their face.
struct BemerkungsSatz
{
    int erste = 0;
    int abstand = 0;
    int hoehe = 0;
    friend bool operator==(const BemerkungsSatz &, const BemerkungsSatz &) = default;
};
// The lines of a block whose reference point lies at y and whose bottom at unten: 300 apart
// from y + 1510 in the remark font while they reach no lower; otherwise shared out evenly
// between the label and the bottom.
BemerkungsSatz SetzeBemerkungszeilen(int y, int unten, int zeilen);

// Tables of the armourstone pages, each from its left x and top y in the caller's font; the
// texts are parts of field 26.
void ZeichneSiebdurchgangAnforderungen(pf::Dc &dc, int x, int y, std::string siebe,
                                       const std::string &ist, const std::string &soll,
                                       const std::string &erfuellt);
void ZeichneKategorieTabelle(pf::Dc &dc, int x, int y, const std::string &kategorie);
void ZeichneMassenAnforderungen(pf::Dc &dc, int x, int y, const std::string &bereiche,
                                const std::string &ist, const std::string &anteile,
                                const std::string &soll, const std::string &erfuellt);
void ZeichneSteinlisteKopf(pf::Dc &dc, int x, int y, const std::string &grenzen);
// stein: "mass_class" of the stone, or "_" for none.
void ZeichneSteinlisteZeile(pf::Dc &dc, int x, int y, int nummer, const std::string &stein,
                            const std::string &laenge, const std::string &dicke,
                            const std::string &schlecht);
void ZeichneMassenSummen(pf::Dc &dc, int x, int y, const std::string &summen,
                         const std::string &staub, const std::string &summenMitStaub,
                         const std::string &gesamt, const std::string &schlecht);
void ZeichneSteinformKopf(pf::Dc &dc, int x, int y);
void ZeichneSteinformZeile(pf::Dc &dc, int x, int y, int nummer, const std::string &laenge,
                           const std::string &dicke, const std::string &verhaeltnis,
                           const std::string &marke);
// "12.00" -> "12", "2.50" -> "2.5".
std::string OhneNachkommaNullen(std::string zahl);

// The alkali page's table is written in a small layout language: cells
// "{c r c2 r2|attributes|text}" and lines "{c1 r1 c2 r2 width}" on a grid of 11 columns and
// 100 rows. Reading stops at the first empty group; groups outside the grid are left out.
struct AlkaliZelle
{
    int c = 0, r = 0, c2 = 0, r2 = 0;
    std::string attribute;
    std::string text; // "#key" stands for the value of the key
};
struct AlkaliLinie
{
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};
const std::string &AlkaliZellenlayout();
const std::string &AlkaliLinienlayout();
std::vector<AlkaliZelle> LeseAlkaliZellen(const std::string &layout);
std::vector<AlkaliLinie> LeseAlkaliLinien(const std::string &layout);
// Field 24: "key:value|" items up to the first empty one; a value ends at a second ':'.
std::map<std::string, std::string> LeseAlkaliDaten(const std::string &daten);
