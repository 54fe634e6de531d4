/*
 * Tests the base data of a test record: how date texts and remarks convert between dialog and
 * stored form, when base data count as complete, the take-over file that carries one test's values
 * to the next, and the two base data dialogs run through OnGrunddaten. The fixture builds a record
 * with operator 7, plant 12 and number 123, so its key reads 7-12-123, and gives m_lauf two
 * customers. Its Grunddaten helper hands the opened dialog to the steps under a modal driver scope
 * and returns OnGrunddaten's result. Results are read back from the record's field parts, the
 * profile's combo lists and the take-over file, the status from the [VA_GRUND:x] marker of field
 * 29.
 */
#include "Datenbank.h"
#include "DialogBefehle.h"
#include "DruckSeite.h"
#include "Grunddaten.h"
#include "GrunddatenDlg.h"
#include "GrunddatenGSDlg.h"
#include "NeuDlg.h"
#include "NeuerVersuch.h"
#include "PramoDienste.h"
#include "Versuch.h"
#include "platform/CommonDialogs.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "neutest_support.h"

TEST(Grunddaten, DateTexts)
{
    struct Fall
    {
        const char *text;
        const char *gelesen; // as written back
        bool zeit;
    };
    // Each text is read with 20240315 as the fallback day: a text that is no valid date yields
    // that day, an hour without minutes and seconds is filled with zeros, and a bad time after a
    // good date keeps the date with the time marked invalid.
    const Fall faelle[] = {
        {"", "20240315", false},
        {"2023", "20240315", false},
        {"20230704", "20230704", false},
        {"20230704153012", "20230704153012", true},
        {"2023070415", "20230704150000", true},
        {"20231304", "20240315", false}, // no month 13
        {"20230229", "20240315", false}, // no leap year
        {"20240229", "20240229", false},
        {"20230704256012", "20230704", false}, // no hour 25
        {"2023x704", "20240315", false},
    };
    for (const Fall &f : faelle) {
        // For 20230704256012 the date is valid but hour 25 is not, so the date stays, bZeitGueltig
        // is false and the text written back is 20230704.
        const CDatumZeit dz = LeseDatumZeit(f.text, "20240315");
        EXPECT_EQ(dz.bZeitGueltig, f.zeit) << f.text;
        EXPECT_EQ(FormatiereDatumZeit(dz), f.gelesen) << f.text;
    }
}

TEST(Grunddaten, PrintedRemark)
{
    // One line is stored with five separators; shown again it has two empty lines after it.
    const std::string gespeichert = DruckBemerkungSpeichern("Probe feucht");
    EXPECT_EQ(gespeichert, "Probe feucht#CRLF##CRLF##CRLF##CRLF##CRLF#");
    EXPECT_EQ(DruckBemerkungAnzeigen(gespeichert), "Probe feucht\r\n\r\n");
    EXPECT_EQ(DruckBemerkungSpeichern(DruckBemerkungAnzeigen(gespeichert)), gespeichert);

    // '|' is removed; only six lines count; lines are cut to what the record keeps.
    EXPECT_EQ(DruckBemerkungSpeichern("a|b\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh"),
              "ab#CRLF#c#CRLF#d#CRLF#e#CRLF#f#CRLF#g");
    // 300 characters are cut to the 250 that a line keeps.
    const std::string lang(300, 'x');
    EXPECT_EQ(DruckBemerkungSpeichern(lang),
              std::string(250, 'x') + "#CRLF##CRLF##CRLF##CRLF##CRLF#");
    // Characters, not bytes.
    const std::string umlaute = std::string(249, 'x') + "äö";
    // 249 x and ä make 250 characters, so ö is dropped; 251 bytes are compared because ä takes two
    // bytes in UTF-8.
    EXPECT_EQ(DruckBemerkungSpeichern(umlaute).substr(0, 251), std::string(249, 'x') + "ä");

    // At most three separators at the end go when shown.
    EXPECT_EQ(DruckBemerkungAnzeigen("a#CRLF#b#CRLF##CRLF##CRLF##CRLF#"), "a\r\nb\r\n");
    // A text without separators comes back as it is.
    EXPECT_EQ(DruckBemerkungAnzeigen("a"), "a");
}

TEST(Grunddaten, InternalRemark)
{
    // Spaces around the text and empty lines at its end are dropped before the lines are joined by
    // #CRLF#.
    EXPECT_EQ(InternBemerkungSpeichern("  Zeile 1\r\nZeile 2\r\n\r\n "), "Zeile 1#CRLF#Zeile 2");
    EXPECT_EQ(InternBemerkungAnzeigen("Zeile 1#CRLF#Zeile 2"), "Zeile 1\r\nZeile 2");
    // Turns the stored form back into lines and drops trailing spaces.
    EXPECT_EQ(UebernahmeBemerkung("x#CRLF#y  "), "x\r\ny");
}

TEST(Grunddaten, Status)
{
    // A new test (kind "-1") needs tested-by, sampling point and sampled-by.
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "Meier", "Halde", "Huber"), "1");
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "", "Halde", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "Meier", "", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("-1", "", "", "Meier", "Halde", ""), "0");
    // Kind "1" also needs both Info values.
    EXPECT_EQ(GrunddatenStatus("1", "B1", "", "Meier", "Halde", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("1", "", "S1", "Meier", "Halde", "Huber"), "0");
    EXPECT_EQ(GrunddatenStatus("1", "B1", "S1", "Meier", "Halde", "Huber"), "1");
    EXPECT_EQ(GrunddatenStatus("0", "", "", "Meier", "Halde", "Huber"), "1");

    // An entry of -1 marks a group without a choice; one such entry makes the status 0.
    const int alle[4] = {0, 1, 0, 3};
    const int eineFehlt[4] = {0, -1, 0, 3};
    EXPECT_EQ(GrunddatenGSStatus("Meier", "Huber", alle), "1");
    EXPECT_EQ(GrunddatenGSStatus("Meier", "Huber", eineFehlt), "0");
    EXPECT_EQ(GrunddatenGSStatus("", "Huber", alle), "0");
    EXPECT_EQ(GrunddatenGSStatus("Meier", "", alle), "0");
}

TEST(Grunddaten, TakeOverFile)
{
    pmtest::TempDir tmp;
    std::filesystem::create_directories(tmp / "tmp");
    // The file lies in the tmp folder under the given folder and is named after the given name
    // with _lgd.tmp, or with _GGs.tmp for the railway ballast variant.
    const auto datei = GetUebernahmeDatei(tmp.path(), "labor1", false);
    EXPECT_EQ(datei, tmp / "tmp" / "labor1_lgd.tmp");
    EXPECT_EQ(GetUebernahmeDatei(tmp.path(), "labor1", true).filename(), "labor1_GGs.tmp");

    std::string key;
    std::vector<std::string> werte;
    // Neither the key nor the values can be read while the file does not exist.
    EXPECT_FALSE(LeseUebernahmeSchluessel(datei, key));
    EXPECT_FALSE(LeseUebernahmeWerte(datei, werte));

    // The third value's line break is dropped on writing, so it is stored and read back as ab.
    ASSERT_TRUE(SchreibeUebernahme(datei, "7-12-123", {"Baustelle Süd", "", "a\r\nb", "x"}));
    // Code page 1252 on disk, each value closed by '¿' (0xBF).
    EXPECT_EQ(pmtest::readBytes(datei), "7-12-123\r\nBaustelle S\xfc"
                                        "d\xbf\xbf"
                                        "ab\xbfx\xbf\r\n");
    ASSERT_TRUE(LeseUebernahmeSchluessel(datei, key));
    EXPECT_EQ(key, "7-12-123");
    ASSERT_TRUE(LeseUebernahmeWerte(datei, werte));
    EXPECT_EQ(werte, (std::vector<std::string>{"Baustelle Süd", "", "ab", "x"}));

    // A file without its second line yields no values.
    pmtest::writeBytes(datei, "7-12-1\r\n");
    EXPECT_FALSE(LeseUebernahmeWerte(datei, werte));
    // Without a "tmp" folder nothing is written, and nothing is reported.
    EXPECT_FALSE(SchreibeUebernahme(GetUebernahmeDatei(tmp / "fehlt", "labor1", false), "k", {}));
}

namespace {

class GrunddatenDlgTest : public neutest::Umgebung
{
protected:
    // UebernehmeMaterial with vg builds the record of number 123 for operator 7 and plant 12; the
    // customer keys end in the same 7-12, and index 1 of the customer box is the second one, Stadt
    // Süd.
    void SetUp() override
    {
        neutest::Umgebung::SetUp();
        CNeuerVersuchVorgaben vg;
        vg.strBetreiberNr = "7";
        vg.strWerkNr = "12";
        vg.strHeute = "20240315";
        vg.strZeitstempel = "240315093000";
        UebernehmeMaterial(m_versuch, neutest::Material("SDM-1", "Splitt 2/8", "2 4 8"), true, vg,
                           "123");
        m_versuch.InitPruefarten();
        m_lauf.m_mapKunden = {{"230101120000-7-12", "Bauhof Nord"},
                              {"230202120000-7-12", "Stadt Süd"}};
    }

    // Runs the base data of the record with the given steps inside the dialog.
    bool Grunddaten(const std::function<void(CGrundBase &)> &schritte)
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) { schritte(w.as<CGrundBase>()); });
        return OnGrunddaten(m_versuch, m_lauf, m_einst, nullptr);
    }

    std::string status() const
    {
        const std::string t = m_versuch.GetFeldTeil(29, 0);
        const std::size_t p = t.find("[VA_GRUND:");
        // The marker is 10 characters long, so the one character after it is the status:
        // [VA_GRUND:1] gives 1, and a record without the marker gives an empty string.
        return p == std::string::npos ? "" : t.substr(p + 10, 1);
    }

    std::filesystem::path uebernahme(bool gs = false) const
    {
        // The take-over file of this machine in the data folder; gs picks the railway ballast
        // file.
        return GetUebernahmeDatei(daten(), GetRechnername(), gs);
    }

    CVersuch m_versuch;
};

// A null time marks the time field invalid so that only the date is stored: the test day below is
// stored as 20240315 without a time.
void setzeDatum(CGrundBase &d, int datum, int zeit, QDate tag, const QTime *uhr)
{
    d.controlAs<pf::DateField>(datum)->setDate(tag);
    auto *z = d.controlAs<CZeitEdit>(zeit);
    z->SetGueltig(uhr != nullptr);
    if (uhr)
        z->Zeit()->setTime(*uhr);
}

} // namespace

TEST_F(GrunddatenDlgTest, NewTestBecomesCompleteAndWritesItsParts)
{
    // Meier is already first in the list, so the stored list stays as it is.
    GetProfil().WriteProfileString("comboeintraege", "geprueftdurch", "Meier|Huber");
    pf::MessageScript boxen;
    const QTime uhr(9, 5, 7);
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        EXPECT_EQ(d.caption(), "Grunddaten    Prüf-Nr.: 7-12-123");
        for (int id : {CGrunddatenDlg::IDC_INFO1_NAME, CGrunddatenDlg::IDC_INFO1,
                       CGrunddatenDlg::IDC_INFO2_NAME, CGrunddatenDlg::IDC_INFO2})
            EXPECT_TRUE(d.controlEnabled(id)) << id;
        EXPECT_EQ(d.text(CGrunddatenDlg::IDC_INFO1_NAME), "Baustelle");
        EXPECT_EQ(d.text(CGrunddatenDlg::IDC_INFO2_NAME), "Schicht");
        EXPECT_EQ(d.itemCount(CGrunddatenDlg::IDC_GEPRUEFT_DURCH), 2);
        EXPECT_FALSE(d.controlEnabled(CGrundBase::IDC_UEBERNAHME)); // no take-over file yet
        EXPECT_EQ(d.itemCount(CGrundBase::IDC_KUNDE), 2);
        EXPECT_EQ(d.currentIndex(CGrundBase::IDC_KUNDE), -1);
        neutest::Grabbe(d, "grunddaten");
        d.setText(CGrunddatenDlg::IDC_GEPRUEFT_DURCH, "Meier");
        // The separators | and ~ in these texts show how each stored form treats them.
        d.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "Band | 3");
        d.setText(CGrunddatenDlg::IDC_ENTNAHME_DURCH, "Huber~");
        setzeDatum(d, CGrunddatenDlg::IDC_ENTNAHME_DATUM, CGrunddatenDlg::IDC_ENTNAHME_ZEIT,
                   QDate(2024, 3, 14), &uhr);
        setzeDatum(d, CGrunddatenDlg::IDC_PRUEF_DATUM, CGrunddatenDlg::IDC_PRUEF_ZEIT,
                   QDate(2024, 3, 15), nullptr);
        d.setCurrentIndex(CGrundBase::IDC_KUNDE, 1);
        d.setCheck(CGrundBase::IDC_STATISTIK, 1);
        d.setText(CGrundBase::IDC_BEMERKUNG_DRUCK, "Probe | feucht");
        d.setText(CGrundBase::IDC_BEMERKUNG_INTERN, "  intern 1\r\nintern 2  ");
        d.press(pf::IdOk);
    }));
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(status(), "1");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 4), "1");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 9), "20240315");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 10), "Meier");
    // 14.3.2024 at 09:05:07 is stored as 20240314090507, and in field 30 in the readable form
    // checked below.
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 11), "20240314090507");
    // A separator in a text is stored as '#'; in the printed remark it is removed.
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 12), "Band # 3");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 13), "Huber#");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 14), "Probe  feucht#CRLF##CRLF##CRLF##CRLF##CRLF#");
    // Index 1 chosen above is the second customer, whose key and name are both stored.
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 19), "230202120000-7-12");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 20), "Stadt Süd");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 21), "intern 1#CRLF#intern 2");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 23), "Baustelle");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 24), "Schicht");
    EXPECT_EQ(m_versuch.GetFeldTeil(30, 10), "2024-03-14 09:05:07");
    EXPECT_EQ(GetProfil().GetProfileString("comboeintraege", "geprueftdurch"), "Meier|Huber");
    // The combo list keeps the text as typed, with its |.
    EXPECT_EQ(GetProfil().GetProfileString("comboeintraege", "entnahmestelle"), "Band | 3");

    std::string key;
    std::vector<std::string> werte;
    ASSERT_TRUE(LeseUebernahmeSchluessel(uebernahme(), key));
    EXPECT_EQ(key, "7-12-123");
    ASSERT_TRUE(LeseUebernahmeWerte(uebernahme(), werte));
    // The take-over values keep the texts as typed, with | and ~, unlike the record's parts.
    EXPECT_EQ(werte, (std::vector<std::string>{"", "", "20240315", "Meier", "20240314090507",
                                               "Band | 3", "Huber~", "230202120000-7-12", "1",
                                               "intern 1#CRLF#intern 2",
                                               "Probe  feucht#CRLF##CRLF##CRLF##CRLF##CRLF#",
                                               "Baustelle", "Schicht", ""}));

    // Shown again: the remark with two empty lines after it; no customer chosen keeps the one
    // stored; the take-over of this very test stays off.
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        EXPECT_EQ(d.text(CGrundBase::IDC_BEMERKUNG_DRUCK), "Probe  feucht\r\n\r\n");
        EXPECT_EQ(d.text(CGrundBase::IDC_BEMERKUNG_INTERN), "intern 1\r\nintern 2");
        EXPECT_EQ(d.currentIndex(CGrundBase::IDC_KUNDE), 1);
        EXPECT_FALSE(d.controlEnabled(CGrundBase::IDC_UEBERNAHME));
        EXPECT_FALSE(d.controlAs<CZeitEdit>(CGrunddatenDlg::IDC_PRUEF_ZEIT)->IstGueltig());
        EXPECT_EQ(d.controlAs<CZeitEdit>(CGrunddatenDlg::IDC_ENTNAHME_ZEIT)->Zeit()->time(), uhr);
        // Index -1 means no customer chosen, so the stored one stays; the emptied sampling point
        // makes the status 0.
        d.setCurrentIndex(CGrundBase::IDC_KUNDE, -1);
        d.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "");
        d.press(pf::IdOk);
    }));
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 19), "230202120000-7-12");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 14), "Probe  feucht#CRLF##CRLF##CRLF##CRLF##CRLF#");
    EXPECT_EQ(status(), "0");
}

namespace {

// The id of the control that holds the widget (itself or one of its parents); 0 for none.
int ControlVon(const CGrundBase &d, const QWidget *w)
{
    // Walks from the widget up through its parents until the dialog; at each level every control
    // id is tried, so a sub-editor of a date or time field maps to the id of that field.
    for (; w && w != &d; w = w->parentWidget())
        for (int id : d.controlIds())
            if (d.control(id) == w)
                return id;
    return 0;
}

void Taste(int taste)
{
    QWidget *fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    // Only a key press is sent, straight to the focused widget; no release follows.
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
    QApplication::sendEvent(fokus, &druck);
}

void Zeige(CGrundBase &d)
{
    // Shown and made active, then events are processed so that the first focus is set before a
    // test reads focusWidget.
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

} // namespace

TEST_F(GrunddatenDlgTest, TabGoesFromValueToValueAndEnterInAComboPressesOk)
{
    using D = CGrunddatenDlg;
    // The caption boxes of Info 1 and 2 ("Baustelle", "Schicht") come after the entry fields.
    ASSERT_FALSE(Grunddaten([&](CGrundBase &d) {
        Zeige(d);
        EXPECT_EQ(ControlVon(d, QApplication::focusWidget()), D::IDC_INFO1);
        // A date steps through its day, month and year first: each control counts once.
        std::vector<int> folge = {D::IDC_INFO1};
        // At most 40 presses, so a tab order that never reaches the printed remark still ends the
        // loop; an id is added only when the focus has left the control before.
        for (int i = 0; i < 40 && folge.back() != CGrundBase::IDC_BEMERKUNG_DRUCK; ++i) {
            Taste(Qt::Key_Tab);
            const int id = ControlVon(d, QApplication::focusWidget());
            if (id != folge.back())
                folge.push_back(id);
        }
        EXPECT_EQ(folge,
                  (std::vector<int>{D::IDC_INFO1, D::IDC_INFO2, D::IDC_ENTNAHMESTELLE,
                                    D::IDC_ENTNAHME_DATUM, D::IDC_ENTNAHME_ZEIT,
                                    D::IDC_ENTNAHME_DURCH, D::IDC_PRUEF_DATUM, D::IDC_PRUEF_ZEIT,
                                    D::IDC_GEPRUEFT_DURCH, CGrundBase::IDC_KUNDE,
                                    CGrundBase::IDC_STATISTIK, CGrundBase::IDC_BEMERKUNG_DRUCK}));
        // Still reachable from the keyboard, behind the other entries.
        for (int id : {D::IDC_INFO1_NAME, D::IDC_INFO2_NAME})
            EXPECT_TRUE(d.control(id)->focusPolicy() & Qt::TabFocus) << id;
        // Cancel makes the helper return false, as the ASSERT_FALSE expects.
        d.press(pf::IdCancel);
    }));

    // For each text and combo field, Return with the focus there must end the dialog as OK, so
    // that the helper returns true.
    for (int id :
         {D::IDC_INFO1_NAME, D::IDC_INFO1, D::IDC_INFO2_NAME, D::IDC_INFO2, D::IDC_ENTNAHMESTELLE,
          D::IDC_ENTNAHME_DURCH, D::IDC_GEPRUEFT_DURCH, CGrundBase::IDC_KUNDE}) {
        bool beendet = false;
        EXPECT_TRUE(Grunddaten([&](CGrundBase &d) {
            Zeige(d);
            d.control(id)->setFocus();
            Taste(Qt::Key_Return);
            beendet = d.hasEnded();
        })) << id;
        EXPECT_TRUE(beendet) << id;
    }
}

// The record keeps the signature's path in code page 1252: a chosen path it cannot hold is
// named and not taken, so the bitmap is never lost to a '?'.
TEST_F(GrunddatenDlgTest, ASignaturePathTheRecordCannotHoldIsNamedAndNotTaken)
{
    // The old path must stay in part 25 when the picked one cannot be kept.
    m_versuch.SetFeldTeil(1, 25, "alt.bmp");
    const std::filesystem::path fremd = daten() / "unterschriften" / "Łukasz.bmp";
    pf::FileDriver alt = pf::setFileDriver(
        [&](const pf::FileRequest &) { return std::vector<std::filesystem::path>{fremd}; });
    pf::MessageScript boxen;
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        d.press(CGrundBase::IDC_UNTERSCHRIFT_WAEHLEN);
        EXPECT_EQ(d.text(CGrundBase::IDC_UNTERSCHRIFT), "alt.bmp");
        d.setText(CGrunddatenDlg::IDC_GEPRUEFT_DURCH, "Meier");
        d.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "Halde");
        d.setText(CGrunddatenDlg::IDC_ENTNAHME_DURCH, "Huber");
        d.press(pf::IdOk);
    }));
    pf::setFileDriver(alt);
    // One box names the field and the character the record cannot hold; the OK itself still
    // succeeds.
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("„Unterschriften-Bitmap“"), std::string::npos)
        << boxen.boxes()[0].text;
    EXPECT_NE(boxen.boxes()[0].text.find("„Ł“"), std::string::npos);
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 25), "alt.bmp");
}

TEST_F(GrunddatenDlgTest, KindOfCheckDecidesTheInfoFields)
{
    // Kind 0 turns the Info fields off, and a complete status then does not need them.
    m_versuch.SetFeldTeil(1, 1, "0");
    GetProfil().WriteProfileString("comboeintraege", "baustelle", "B1|B2");
    std::vector<pf::FileRequest> anfragen;
    // Every pick records its request and answers meier.bmp in the signatures folder.
    pf::FileDriver alt = pf::setFileDriver([&](const pf::FileRequest &r) {
        anfragen.push_back(r);
        return std::vector<std::filesystem::path>{daten() / "unterschriften" / "meier.bmp"};
    });
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        d.press(CGrundBase::IDC_UNTERSCHRIFT_WAEHLEN);
        EXPECT_EQ(d.text(CGrundBase::IDC_UNTERSCHRIFT),
                  (daten() / "unterschriften" / "meier.bmp").string());
        d.press(CGrundBase::IDC_UNTERSCHRIFT_LOESCHEN);
        EXPECT_EQ(d.text(CGrundBase::IDC_UNTERSCHRIFT), "");
        // The pick after the delete sets the path again, and this one is stored by OK.
        d.press(CGrundBase::IDC_UNTERSCHRIFT_WAEHLEN);
        for (int id : {CGrunddatenDlg::IDC_INFO1_NAME, CGrunddatenDlg::IDC_INFO1,
                       CGrunddatenDlg::IDC_INFO2_NAME, CGrunddatenDlg::IDC_INFO2})
            EXPECT_FALSE(d.controlEnabled(id)) << id;
        EXPECT_EQ(d.itemCount(CGrunddatenDlg::IDC_INFO1), 0);
        d.setText(CGrunddatenDlg::IDC_GEPRUEFT_DURCH, "Meier");
        d.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "Halde");
        d.setText(CGrunddatenDlg::IDC_ENTNAHME_DURCH, "Huber");
        d.press(pf::IdOk);
    }));
    pf::setFileDriver(alt);
    EXPECT_EQ(status(), "1");
    // The baustelle list stays untouched while Info 1 is off.
    EXPECT_EQ(GetProfil().GetProfileString("comboeintraege", "baustelle"), "B1|B2");
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_EQ(anfragen[0].title, "Unterschriften-Bitmap auswählen");
    EXPECT_EQ(anfragen[0].filter, "Windows-Bitmap (*.bmp)|*.bmp||");
    EXPECT_EQ(anfragen[0].folder, daten() / "unterschriften");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 25), (daten() / "unterschriften" / "meier.bmp").string());

    // Kind 1 turns Info 1 and 2 on and fills Info 1's list from the profile.
    m_versuch.SetFeldTeil(1, 1, "1");
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        EXPECT_EQ(d.itemCount(CGrunddatenDlg::IDC_INFO1), 2);
        d.setText(CGrunddatenDlg::IDC_INFO1, "B3");
        d.press(pf::IdOk);
    }));
    EXPECT_EQ(status(), "0"); // Info 2 is missing
    // The new entry B3 goes in front of the stored list.
    EXPECT_EQ(GetProfil().GetProfileString("comboeintraege", "baustelle"), "B3|B1|B2");
}

TEST_F(GrunddatenDlgTest, PrintedRemarkIsHeldToWhatTheReportPrints)
{
    // n is the number of characters one printed remark line holds.
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    pf::MessageScript boxen;
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        auto *edit = d.controlAs<QPlainTextEdit>(CGrundBase::IDC_BEMERKUNG_DRUCK);
        QTextCursor c = edit->textCursor();
        c.insertText("1\n2\n3\n4\n5\n6");
        edit->setTextCursor(c);
        // A seventh line is refused as a whole.
        edit->textCursor().insertText("\n7");
        EXPECT_EQ(edit->toPlainText(), "1\n2\n3\n4\n5\n6");
        // A line holds what the report's remark block prints; of a longer insert the start.
        edit->textCursor().insertText(QString(n, 'x'));
        EXPECT_EQ(edit->toPlainText(), "1\n2\n3\n4\n5\n6" + QString(n - 1, 'x'));
        d.press(pf::IdOk);
    }));
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 14),
              "1#CRLF#2#CRLF#3#CRLF#4#CRLF#5#CRLF#6" + std::string(n - 1, 'x'));
}

TEST_F(GrunddatenDlgTest, TakeOverFromTheTestLastConfirmed)
{
    // A take-over file from test 7-12-100 with all fourteen values.
    ASSERT_TRUE(SchreibeUebernahme(uebernahme(), "7-12-100",
                                   {"Baustelle A", "Frühschicht", "20240301", "Meier",
                                    "20240229101500", "Halde 2", "Huber", "230101120000-7-12", "1",
                                    "Zeile 1#CRLF#Zeile 2", "Druck#CRLF##CRLF##CRLF##CRLF##CRLF#",
                                    "Projekt", "Kolonne", "/sig/meier.bmp"}));
    // The first question gets No and changes nothing; the second gets Yes and fills the dialog.
    pf::MessageScript boxen({pf::Answer::No, pf::Answer::Yes});
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        EXPECT_TRUE(d.controlEnabled(CGrundBase::IDC_UEBERNAHME));
        EXPECT_EQ(d.text(CGrundBase::IDC_UEBERNAHME), "Daten übernehmen aus Prüf-Nr. 7-12-100 ...");
        d.press(CGrundBase::IDC_UEBERNAHME); // No: nothing
        EXPECT_EQ(d.text(CGrunddatenDlg::IDC_INFO1), "");
        d.press(CGrundBase::IDC_UEBERNAHME);
        EXPECT_EQ(d.text(CGrunddatenDlg::IDC_INFO1), "Baustelle A");
        EXPECT_EQ(d.text(CGrunddatenDlg::IDC_INFO2), "Frühschicht");
        EXPECT_EQ(d.text(CGrunddatenDlg::IDC_ENTNAHMESTELLE), "Halde 2");
        EXPECT_EQ(d.text(CGrunddatenDlg::IDC_INFO1_NAME), "Projekt");
        // Index 0 is the customer whose key the file gave, so the name stored below comes from
        // m_lauf's map for that key.
        EXPECT_EQ(d.currentIndex(CGrundBase::IDC_KUNDE), 0);
        EXPECT_EQ(d.check(CGrundBase::IDC_STATISTIK), 1);
        EXPECT_EQ(d.text(CGrundBase::IDC_BEMERKUNG_INTERN), "Zeile 1\r\nZeile 2");
        EXPECT_EQ(d.text(CGrundBase::IDC_UNTERSCHRIFT), "/sig/meier.bmp");
        // Nothing reaches the record before OK.
        EXPECT_EQ(m_versuch.GetFeldTeil(1, 7), "");
        d.press(pf::IdOk);
    }));
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Datenübernahme");
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbYesNoCancel | pf::MbIconQuestion);
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 7), "Baustelle A");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 9), "20240301");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 11), "20240229101500");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 25), "/sig/meier.bmp");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 20), "Bauhof Nord");
    EXPECT_EQ(status(), "1");
}

// For this material IsGleisschotter holds, and OnGrunddaten opens CGrunddatenGSDlg, as the cast in
// the steps requires.
TEST_F(GrunddatenDlgTest, RailwayBallast)
{
    CNeuerVersuchVorgaben vg;
    vg.strBetreiberNr = "7";
    vg.strWerkNr = "12";
    CMaterialDef gs = neutest::Material("SDM-DBDBDB-GS-0001", "Gleisschotter neu", "22.4 31.5");
    m_versuch = CVersuch();
    UebernehmeMaterial(m_versuch, gs, true, vg, "G1");
    m_versuch.InitPruefarten();
    ASSERT_TRUE(m_versuch.IsGleisschotter());
    pf::MessageScript boxen;
    ASSERT_TRUE(Grunddaten([&](CGrundBase &basis) {
        auto &d = dynamic_cast<CGrunddatenGSDlg &>(basis);
        EXPECT_EQ(d.text(1208), "im Werk");
        EXPECT_EQ(d.text(1209), "an der Bahn-\nverladung");
        // No radio group has a choice when the dialog opens.
        for (int gruppe : {1208, 1212, 1214, 1026})
            EXPECT_EQ(d.radioIndex(gruppe), -1) << gruppe;
        neutest::Grabbe(d, "grunddaten_gs");
        d.setText(CGrunddatenGSDlg::IDC_GEPRUEFT_DURCH, "Meier");
        d.setText(CGrunddatenGSDlg::IDC_ENTNAHME_DURCH, "Huber");
        d.press(1210);
        d.press(1213);
        d.press(1025);
        d.setText(CGrunddatenGSDlg::IDC_LADER_TEXT, "mit Bagger");
        d.setText(CGrunddatenGSDlg::IDC_PROTOKOLL, "17");
        d.setText(CGrunddatenGSDlg::IDC_JAHR, "2024");
        d.setCheck(CGrunddatenGSDlg::IDC_IM_GLEIS, 1);
        d.press(pf::IdOk);
    }));
    // Three groups chosen: incomplete. A new test's "-1" gives no message.
    EXPECT_EQ(status(), "0");
    EXPECT_TRUE(boxen.boxes().empty());
    // The kind, -1 for a new test, is 1 after this OK.
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 1), "1");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 30), "17");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 32), "2");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 34), "an der Lkw-Verladung");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 35), "1");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 36), "ohne Nachreinigung");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 37), "1");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 39), "mit Bagger");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 41), "mit Bagger");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 40), "-1");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 42), "");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 45), "-1");

    ASSERT_TRUE(Grunddaten([&](CGrundBase &basis) {
        auto &d = dynamic_cast<CGrunddatenGSDlg &>(basis);
        EXPECT_EQ(d.radioIndex(1208), 2);
        EXPECT_EQ(d.check(CGrunddatenGSDlg::IDC_IM_GLEIS), 1);
        // The fourth choice made here makes the status 1; the one message box checked below comes
        // from this second OK.
        d.press(1029);
        d.setCheck(CGrunddatenGSDlg::IDC_IM_GLEIS, 0);
        d.setCurrentIndex(CGrunddatenGSDlg::IDC_MAENGEL, 1);
        d.press(pf::IdOk);
    }));
    EXPECT_EQ(status(), "1");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 42), "Freilager (Halde)");
    EXPECT_EQ(m_versuch.GetFeldTeil(1, 45), "1");
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "pramo");
    EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconExclamation);
    std::vector<std::string> werte;
    ASSERT_TRUE(LeseUebernahmeWerte(uebernahme(true), werte));
    // The railway ballast take-over file holds 22 values, the protocol number first.
    ASSERT_EQ(werte.size(), 22u);
    EXPECT_EQ(werte[0], "17");
    EXPECT_EQ(werte[4], "1");
    EXPECT_EQ(werte[8], "2");
    EXPECT_EQ(werte[11], "3");
    EXPECT_EQ(werte[13], "mit Bagger");
    EXPECT_EQ(werte[15], "0");
}

// A test created through CNeuDlg with number 500 gets key 7-12-500; after its base data are
// confirmed, saving and loading the database keeps the sampling point and the complete status.
TEST_F(GrunddatenDlgTest, NewTestThenBaseDataReachesTheStore)
{
    pf::MessageScript boxen;
    std::unique_ptr<CVersuch> neu;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CNeuDlg>();
            d.setText(CNeuDlg::IDC_PRUEFNUMMER, "500");
            d.setCurrentIndex(CNeuDlg::IDC_LISTE_DEF, 0);
            d.press(pf::IdOk);
        });
        neu = OnNeuePruefnummer(m_lauf, m_einst, nullptr);
    }
    ASSERT_TRUE(neu);
    m_versuch = *neu;
    ASSERT_TRUE(Grunddaten([&](CGrundBase &d) {
        d.setText(CGrunddatenDlg::IDC_GEPRUEFT_DURCH, "Meier");
        d.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "Halde");
        d.setText(CGrunddatenDlg::IDC_ENTNAHME_DURCH, "Huber");
        d.press(pf::IdOk);
    }));
    const CVersuch *alle[] = {&m_versuch};
    ASSERT_TRUE(SpeichereDatenbank(alle, daten()));
    CVersuchArray geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, daten()));
    ASSERT_EQ(geladen.size(), 1u);
    EXPECT_EQ(geladen[0]->GetFeldTeil(1, 0), "7-12-500");
    EXPECT_EQ(geladen[0]->GetFeldTeil(1, 12), "Halde");
    EXPECT_NE(geladen[0]->GetFeldTeil(29, 0).find("[VA_GRUND:1]"), std::string::npos);
    EXPECT_TRUE(boxen.boxes().empty());
}
