/*
 * Provides the detail dialogs for the secondary tests and the factory that picks one by test code.
 * The caller sets m_strDetails before DoModal and reads it after OK. Each dialog parses that
 * string in OnInitDialog, shows it in controls, normalizes number fields on focus loss and
 * rebuilds the string in onOk. The base class CNebenDlg remembers the loaded text of chosen fields
 * in m_gespeichert. This lets an untouched field keep its odd stored form, and it lets dispatch
 * re-evaluate the OK button after every notification for those fields.
 */
#include "NebenDlgs.h"

#include "Dezimal.h"
#include "Freitext.h"
#include "StringTool.h"
#include "WerteBearbeitenDlg.h"
#include "Zahlen.h"
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"

namespace lithspec {

namespace {

void FuelleRelationen(pf::ControlHost &f, int id, bool alle)
{
    // The four comparisons always come first. With alle, "-" (range) and "=" are added, and the
    // fracture dialog keys on the "-" text.
    const char *const kurz[] = {"<", "<=", ">", ">="};
    for (const char *r : kurz)
        f.addItem(id, r);
    if (alle) {
        f.addItem(id, "-");
        f.addItem(id, "=");
    }
}

} // namespace

CNebenDlg::CNebenDlg(int idd, std::string_view titel, std::string code, QWidget *parent)
    : CpmDialog(idd, titel, parent), m_strCode(std::move(code))
{
}

void CNebenDlg::MerkeGespeichert(int id)
{
    // Calling this after setText in OnInitDialog snapshots the loaded text. It also registers the
    // field for the OK check in PruefeOk and dispatch.
    m_gespeichert[id] = text(id);
}

bool CNebenDlg::BleibtWieGespeichert(int id) const
{
    const auto it = m_gespeichert.find(id);
    // This is true only for a remembered field whose text is unchanged and whose stored text is
    // not a plain decimal. Unchanged non-standard input therefore escapes normalization, while
    // plain numbers are still normalized.
    return it != m_gespeichert.end() && it->second == text(id) &&
           !IstSchlichteDezimalzahl(it->second);
}

void CNebenDlg::PruefeOk()
{
    bool zahlen = true;
    // Every remembered field must be blank or pass LeseGanzeZahl after ErsetzeDezimalTrenner;
    // otherwise OK is disabled.
    for (const auto &[id, gespeichert] : m_gespeichert) {
        const std::string t = Trim(text(id));
        zahlen = zahlen && (t.empty() || LeseGanzeZahl(ErsetzeDezimalTrenner(t)));
    }
    enableControl(pf::IdOk, zahlen);
}

void CNebenDlg::dispatch(int id, pf::Notify code)
{
    // The base dispatch runs onCommand first, so normalized text is what gets checked. hasEnded
    // skips the check once onOk has closed the dialog.
    CpmDialog::dispatch(id, code);
    if (m_gespeichert.count(id) && !hasEnded())
        PruefeOk();
}

CNebenWertDlg::CNebenWertDlg(int idd, std::string_view titel, std::string code, int nachkomma,
                             std::string_view beschriftung, QWidget *parent)
    : CNebenDlg(idd, titel, std::move(code), parent), m_nNachkomma(nachkomma)
{
    auto *text = addStatic(3040, beschriftung);
    auto *relation = addCombo(IDC_RELATION);
    auto *wert = addEdit(IDC_WERT, pf::EditNumber);
    // The single-value tests offer only the four comparisons, with no range or "=".
    FuelleRelationen(*this, IDC_RELATION, false);
    setLayout(pf::vbox({text, pf::hbox({relation, wert, pf::stretch()}), addOkCancel()}));
    setWidthChars(IDC_WERT, 10);
}

bool CNebenWertDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    const WertDetails d = LeseWertDetails(m_strDetails);
    std::string wert = d.wert;
    // The flow coefficient is whole-numbered from the start, if it is a number.
    if (m_nNachkomma == 0 && LeseGanzeZahl(ErsetzeDezimalTrenner(wert)))
        wert = GetNormierteZahl(wert, 0);
    setText(IDC_WERT, wert);
    // The snapshot is taken after the flow-coefficient rounding, so the rounded text counts as
    // unchanged.
    MerkeGespeichert(IDC_WERT);
    setText(IDC_RELATION, d.relation);
    PruefeOk();
    return true;
}

void CNebenWertDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_WERT && code == pf::Notify::KillFocus && !Trim(text(IDC_WERT)).empty() &&
        !BleibtWieGespeichert(IDC_WERT))
        setText(IDC_WERT, NormiereGrenze(text(IDC_WERT), m_nNachkomma));
}

void CNebenWertDlg::onOk()
{
    const auto details = BaueWertDetails(m_strCode, Trim(text(IDC_WERT)), text(IDC_RELATION));
    // An empty result from BaueWertDetails keeps the dialog open without writing m_strDetails.
    if (!details)
        return;
    m_strDetails = *details;
    endDialog(pf::IdOk);
}

// These four value tests use one decimal place; only the flow coefficient below uses 0.
CNeben100mmDlg::CNeben100mmDlg(QWidget *parent)
    : CNebenWertDlg(539, "Länge > 100mm", "VA_100MM", 1,
                    "Anteil der Körner länger als 100 mm [M.-%]:", parent)
{
}
CNebenUWertDlg::CNebenUWertDlg(QWidget *parent)
    : CNebenWertDlg(602, "U-Wert", "VA_UWERT", 1, "Ungleichförmigkeitsgrad U:", parent)
{
}
CNebenWassergehaltDlg::CNebenWassergehaltDlg(QWidget *parent)
    : CNebenWertDlg(603, "Wassergehalt", "VA_WASSERG", 1, "Wassergehalt [M.-%]:", parent)
{
}
CNebenPlattigkeitDlg::CNebenPlattigkeitDlg(QWidget *parent)
    : CNebenWertDlg(604, "Plattigkeit", "VA_PLATT", 1, "Plattigkeitskennzahl FI:", parent)
{
}
CNebenFliesskoefizientDlg::CNebenFliesskoefizientDlg(QWidget *parent)
    : CNebenWertDlg(605, "Fließkoefizient", "VA_FLIESSK", 0, "Fließkoeffizient [s]:", parent)
{
}

CNebenAlkali::CNebenAlkali(std::string code, QWidget *parent)
    : CNebenDlg(590, "Nebenprüfung alkaliempf. Bestandteile", std::move(code), parent)
{
    // There are two radio groups of four, and each starts on "Keine". IDC_O and IDC_OF address the
    // groups by index 0..3.
    auto *kopf = addStatic(3041, "Werktypische Einstufung");
    auto *o = addGroup(3042, "Opalsandstein");
    auto *of = addGroup(3043, "Opalsandstein und Flint");
    const int idsO[4] = {1077, 1047, 1046, 1075};
    const int idsOF[4] = {1076, 1050, 1049, 1078};
    const char *const textO[4] = {"Keine", "E III-O", "E II-O", "E I-O"};
    const char *const textOF[4] = {"Keine", "E III-OF", "E II-OF", "E I-OF"};
    QVBoxLayout *spalteO = new QVBoxLayout;
    for (int i = 0; i < 4; ++i)
        spalteO->addWidget(addRadio(idsO[i], textO[i], i == 0));
    QVBoxLayout *spalteOF = new QVBoxLayout;
    for (int i = 0; i < 4; ++i)
        spalteOF->addWidget(addRadio(idsOF[i], textOF[i], i == 0));
    pf::boxed(o, spalteO);
    pf::boxed(of, spalteOF);
    setLayout(pf::vbox({kopf, pf::hbox({o, of}), addOkCancel()}));
}

bool CNebenAlkali::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    const auto k = LeseAlkaliDetails(m_strDetails);
    // A parsed index outside 0..3 falls back to 0 ("Keine").
    setRadioIndex(IDC_O, k[0] >= 0 && k[0] <= 3 ? k[0] : 0);
    setRadioIndex(IDC_OF, k[1] >= 0 && k[1] <= 3 ? k[1] : 0);
    return true;
}

void CNebenAlkali::onOk()
{
    m_strDetails = BaueAlkaliDetails(
        m_strDetails, m_strCode, {std::max(0, radioIndex(IDC_O)), std::max(0, radioIndex(IDC_OF))});
    endDialog(pf::IdOk);
}

CNebenSandeq::CNebenSandeq(std::string code, QWidget *parent)
    : CNebenDlg(617, "Sandäquivalent", std::move(code), parent)
{
    auto *relation = addCombo(IDC_RELATION);
    FuelleRelationen(*this, IDC_RELATION, false);
    auto *mittel = addEdit(IDC_MITTEL, pf::EditNumber);
    auto *letzte = addEdit(IDC_LETZTE, pf::EditNumber);
    auto *datum = addCustom(IDC_DATUM, new pf::DateField(this));
    datum->setCalendarPopup(true);
    setLayout(pf::vbox({pf::form({{addStatic(3044, "Anforderung:"), relation},
                                  {addStatic(3045, "Mittelwert: [%]"), mittel},
                                  {addStatic(3046, "Letzte Eignungsprüfung: [%]"), letzte},
                                  {addStatic(3047, "vom:"), datum}}),
                        addOkCancel()}));
    setWidthChars(IDC_MITTEL, 10);
}

bool CNebenSandeq::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // Both number fields are remembered before PruefeOk, so OK starts enabled or disabled
    // according to the loaded text.
    const SandeqDetails d = LeseSandeqDetails(m_strDetails);
    setText(IDC_MITTEL, d.mittel);
    setText(IDC_LETZTE, d.letzte);
    MerkeGespeichert(IDC_MITTEL);
    MerkeGespeichert(IDC_LETZTE);
    PruefeOk();
    setText(IDC_RELATION, d.relation);
    const QDate datum(d.jahr, d.monat, d.tag);
    auto *feld = controlAs<pf::DateField>(IDC_DATUM);
    // A stored text that names no day stands as it is, not as today's date that an untouched
    // OK would write over it.
    if (const std::string gespeichert = CStringTool(m_strDetails).GetField('|', 4);
        !gespeichert.empty() && !(d.jahr && datum.isValid()))
        feld->setStoredText(QString::fromStdString(gespeichert));
    else
        feld->setDate(d.jahr && datum.isValid() ? datum : QDate::currentDate());
    return true;
}

void CNebenSandeq::onCommand(int id, pf::Notify code)
{
    // A lone point or sign left in a field is no value.
    if ((id == IDC_MITTEL || id == IDC_LETZTE) && code == pf::Notify::KillFocus &&
        OhneZifferLeer(text(id)).empty() && !text(id).empty() && !BleibtWieGespeichert(id))
        setText(id, "");
}

void CNebenSandeq::onOk()
{
    SandeqDetails d;
    d.relation = text(IDC_RELATION);
    d.mittel = OhneZifferLeer(text(IDC_MITTEL));
    d.letzte = OhneZifferLeer(text(IDC_LETZTE));
    const auto *feld = controlAs<pf::DateField>(IDC_DATUM);
    const QDate datum = feld->date();
    d.tag = datum.day();
    d.monat = datum.month();
    d.jahr = datum.year();
    // The raw field 4 is read before m_strDetails is rebuilt, because the rebuild writes the
    // field's date into that position.
    const std::string gespeichert = CStringTool(m_strDetails).GetField('|', 4);
    m_strDetails = BaueSandeqDetails(m_strDetails, m_strCode, d);
    // While the date field still shows the stored text, the original field 4 is put back over the
    // date written by BaueSandeqDetails.
    if (feld->holdsStoredText()) {
        CStringTool t(m_strDetails);
        t.SetField('|', 4, gespeichert);
        m_strDetails = t;
    }
    endDialog(pf::IdOk);
}

CNebenBruchflaechigkeit2Dlg::CNebenBruchflaechigkeit2Dlg(QWidget *parent)
    : CNebenDlg(IDD, "Bruchflächigkeit", "VA_BRUCH", parent)
{
    // Each of the five rows uses kZeilen[i] = {lower-bound edit, relation combo, value edit}, plus
    // a label and a "%" text.
    const char *const texte[5] = {"Anteil gebr. Oberfl. > 50%", ">= 90%", ">= 50% .. < 90%",
                                  ">= 10% .. < 50%", "< 10%"};
    QGridLayout *zeilen = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        zeilen->addWidget(addStatic(3050 + i, texte[i]), i, 0);
        zeilen->addWidget(addEdit(kZeilen[i][0], pf::EditNumber), i, 1);
        zeilen->addWidget(addCombo(kZeilen[i][1]), i, 2);
        zeilen->addWidget(addEdit(kZeilen[i][2], pf::EditNumber), i, 3);
        zeilen->addWidget(addStatic(3055 + i, "%"), i, 4);
        FuelleRelationen(*this, kZeilen[i][1], true);
        setWidthChars(kZeilen[i][0], 6);
        setWidthChars(kZeilen[i][2], 6);
    }
    // The fraction list is read-only here and is changed only through the "Ändern" sub-dialog.
    auto *fraktionen = addEdit(IDC_FRAKTIONEN, pf::EditMultiLine | pf::EditReadOnly);
    auto *aendern = addButton(IDC_AENDERN, "Ändern");
    setLayout(pf::vbox({zeilen,
                        pf::hbox({addStatic(3060, "Fraktionen (max. 10)"), pf::stretch(), aendern}),
                        fraktionen, addOkCancel()}));
    fraktionen->setMinimumHeight(fontMetrics().lineSpacing() * 8);
}

bool CNebenBruchflaechigkeit2Dlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    const BruchDetails d = LeseBruchDetails(m_strDetails);
    for (int i = 0; i < 5; ++i) {
        // The relation combos use a fixed-width font.
        SetCourierFont(kZeilen[i][1]);
        setText(kZeilen[i][0], d.zeilen[std::size_t(i)].unter);
        setText(kZeilen[i][1], d.zeilen[std::size_t(i)].relation);
        setText(kZeilen[i][2], d.zeilen[std::size_t(i)].wert);
        MerkeGespeichert(kZeilen[i][0]);
        MerkeGespeichert(kZeilen[i][2]);
    }
    std::string liste;
    for (const std::string &f : d.fraktionen)
        liste += (liste.empty() ? "" : "\r\n") + f;
    setText(IDC_FRAKTIONEN, liste);
    AktualisiereUntergrenzen();
    PruefeOk();
    return true;
}

void CNebenBruchflaechigkeit2Dlg::AktualisiereUntergrenzen()
{
    // The lower-bound edit of a row is usable only when that row's relation is "-".
    for (const auto &z : kZeilen)
        enableControl(z[0], text(z[1]) == "-");
}

void CNebenBruchflaechigkeit2Dlg::onCommand(int id, pf::Notify code)
{
    // A selection change from any control refreshes the lower-bound states.
    if (code == pf::Notify::SelChanged) {
        AktualisiereUntergrenzen();
        return;
    }
    if (code == pf::Notify::KillFocus) {
        // Leaving any row edit normalizes all ten bound fields to whole numbers. Blank fields and
        // unchanged non-plain stored text are skipped.
        for (const auto &z : kZeilen)
            if (id == z[0] || id == z[2]) {
                Quiet still(*this);
                for (const auto &zz : kZeilen)
                    for (const int feld : {zz[0], zz[2]})
                        if (!Trim(text(feld)).empty() && !BleibtWieGespeichert(feld))
                            setText(feld, NormiereGrenze(text(feld), 0));
            }
        return;
    }
    if (id == IDC_AENDERN && code == pf::Notify::Clicked) {
        CWerteBearbeitenDlg dlg(this);
        dlg.m_strText = text(IDC_FRAKTIONEN);
        const std::string vorher = dlg.m_strText;
        // The field is rewritten only on OK with a changed text.
        if (dlg.DoModal() == pf::IdOk && dlg.m_strText != vorher)
            setText(IDC_FRAKTIONEN, dlg.m_strText);
    }
}

void CNebenBruchflaechigkeit2Dlg::onOk()
{
    BruchDetails d;
    for (int i = 0; i < 5; ++i)
        d.zeilen[std::size_t(i)] = {text(kZeilen[i][0]), text(kZeilen[i][2]), text(kZeilen[i][1])};
    const CStringTool liste(text(IDC_FRAKTIONEN));
    // An empty text gives no fractions; otherwise each "\r\n"-separated line becomes one entry.
    if (!liste.empty())
        for (int i = 0; i < liste.GetFieldCount("\r\n"); ++i)
            d.fraktionen.push_back(liste.GetField("\r\n", i));
    m_strDetails = BaueBruchDetails(d);
    endDialog(pf::IdOk);
}

CNebenKornformDlg::CNebenKornformDlg(QWidget *parent)
    : CNebenDlg(IDD, "Kornform", "VA_KORNF", parent)
{
    auto *soll = addStatic(3061, "Ggf. Sollwert für den Anteil an schlecht geformtem Korn:");
    auto *max = addEdit(IDC_MAX, pf::EditNumber);
    // IDC_MODUS is radio index 0 ("one value") and 1047 is index 1 ("per fraction"). They are read
    // as one group through radioIndex(IDC_MODUS).
    auto *eins = addRadio(IDC_MODUS, "Angabe nur eines Ist-Wertes", true);
    auto *fraktion = addRadio(1047, "Angabe von Ist-Werten für die folgende Kornfraktion:");
    auto *unten = addEdit(IDC_UNTEN, pf::EditNumber);
    auto *oben = addEdit(IDC_OBEN, pf::EditNumber);
    auto *hinzu = addButton(IDC_HINZU, "Hinzufügen");
    auto *loeschen = addButton(IDC_LOESCHEN, "Löschen");
    auto *liste = addListBox(IDC_LISTE);
    auto *platz = addStatic(IDC_PLATZHALTER, "(alle Fraktionen)");
    setLayout(pf::vbox(
        {soll, pf::hbox({addStatic(3062, "max."), max, addStatic(3063, "M.-%"), pf::stretch()}),
         eins, fraktion, pf::hbox({unten, addStatic(3064, "-"), oben, hinzu, loeschen}), liste,
         platz, addOkCancel()}));
    setWidthChars(IDC_MAX, 8);
    setWidthChars(IDC_UNTEN, 8);
    setWidthChars(IDC_OBEN, 8);
    liste->setMinimumHeight(fontMetrics().lineSpacing() * 8);
}

bool CNebenKornformDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    const KornformDetails d = LeseKornformDetails(m_strDetails);
    setText(IDC_MAX, d.maximum);
    MerkeGespeichert(IDC_MAX);
    PruefeOk();
    clearItems(IDC_LISTE);
    for (const std::string &f : d.fraktionen)
        addItem(IDC_LISTE, f);
    // Any stored mode other than 1 is treated as 0.
    SetzeModus(d.modus == 1 ? 1 : 0);
    return true;
}

void CNebenKornformDlg::SetzeModus(int modus)
{
    setRadioIndex(IDC_MODUS, modus);
    // In mode 1 the range inputs are enabled and the list is shown. In mode 0 they are disabled
    // and the "(alle Fraktionen)" placeholder takes the list's place.
    const bool an = modus == 1;
    for (const int id : {IDC_UNTEN, IDC_OBEN, IDC_HINZU, IDC_LOESCHEN})
        enableControl(id, an);
    showControl(IDC_LISTE, an);
    showControl(IDC_PLATZHALTER, !an);
}

std::vector<std::string> CNebenKornformDlg::Fraktionen() const
{
    std::vector<std::string> f;
    for (int i = 0; i < itemCount(IDC_LISTE); ++i)
        f.push_back(itemText(IDC_LISTE, i));
    return f;
}

void CNebenKornformDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_MAX && code == pf::Notify::KillFocus) {
        // An unchanged non-plain stored maximum is left as it is. Otherwise the text is cleaned,
        // commas become points and the field is rewritten.
        if (BleibtWieGespeichert(IDC_MAX))
            return;
        CStringTool max(Trim(BereinigeFreitext(text(IDC_MAX))));
        max.FindReplace(",", ".", true);
        // Also when it reads the same: the field may still show a typed ':' or ';'.
        setText(IDC_MAX, OhneZifferLeer(max));
        return;
    }
    if (code != pf::Notify::Clicked)
        return;
    // A click on either radio re-reads the group and sets the mode from it.
    if (id == IDC_MODUS || id == 1047) {
        SetzeModus(radioIndex(IDC_MODUS) == 1 ? 1 : 0);
    } else if (id == IDC_HINZU) {
        std::vector<std::string> f = Fraktionen();
        // FuegeKornfraktionEin inserts into the copied vector and returns the new index, or a
        // negative value when nothing is added. The list box then receives the same entry at that
        // index, which keeps both in the same order.
        const int i = FuegeKornfraktionEin(f, text(IDC_UNTEN), text(IDC_OBEN));
        if (i < 0)
            return;
        insertItem(IDC_LISTE, i, f[std::size_t(i)]);
        setCurrentIndex(IDC_LISTE, i);
        setText(IDC_UNTEN, "");
        setText(IDC_OBEN, "");
    } else if (id == IDC_LOESCHEN) {
        const int i = currentIndex(IDC_LISTE);
        const int n = itemCount(IDC_LISTE);
        // The last fraction row stays.
        if (i < 0 || n <= 1)
            return;
        removeItem(IDC_LISTE, i);
        // The selection stays at the same index, or moves to the new last row when the last row
        // was removed. For example, with n=3 and i=2, row 1 is selected.
        setCurrentIndex(IDC_LISTE, i < n - 1 ? i : n - 2);
    }
}

void CNebenKornformDlg::onOk()
{
    KornformDetails d;
    // The same cleaning as on focus loss is applied, so an untouched field is still stored with a
    // point.
    CStringTool max(Trim(text(IDC_MAX)));
    max.FindReplace(",", ".", true);
    d.maximum = OhneZifferLeer(max);
    d.modus = radioIndex(IDC_MODUS) == 1 ? 1 : 0;
    d.fraktionen = Fraktionen();
    m_strDetails = BaueKornformDetails(d);
    endDialog(pf::IdOk);
}

CNebenStofflZusammensetzungDlg::CNebenStofflZusammensetzungDlg(QWidget *parent)
    : CNebenDlg(542, "Stoffliche Zusammensetzung", "VA_RCZUS", parent)
{
    QGridLayout *g = new QGridLayout;
    g->addWidget(addStatic(3070, "Bestandteil"), 0, 0);
    g->addWidget(addStatic(3071, "Grenzwert (<=)"), 0, 1);
    for (int i = 0; i < 12; ++i) {
        g->addWidget(addEdit(IDC_NAME0 + i), i + 1, 0);
        g->addWidget(addEdit(IDC_GRENZE0 + i, pf::EditNumber), i + 1, 1);
        // All twelve rows share one layout; only the last limit is in cm³/kg, and the others are
        // in M.-%.
        g->addWidget(addStatic(3072 + i, i < 11 ? "M.-%" : "cm³/kg"), i + 1, 2);
        setWidthChars(IDC_NAME0 + i, 30);
        setWidthChars(IDC_GRENZE0 + i, 8);
    }
    setLayout(pf::vbox({g, addOkCancel()}));
}

bool CNebenStofflZusammensetzungDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    const StoffDetails d = LeseStoffDetails(m_strDetails);
    for (int i = 0; i < 12; ++i) {
        setText(IDC_NAME0 + i, d.namen[std::size_t(i)]);
        setText(IDC_GRENZE0 + i, d.grenzen[std::size_t(i)]);
        MerkeGespeichert(IDC_GRENZE0 + i);
    }
    PruefeOk();
    return true;
}

void CNebenStofflZusammensetzungDlg::onCommand(int id, pf::Notify code)
{
    // Only focus loss from a limit field triggers the pass, and that pass then normalizes all
    // twelve limits.
    if (code != pf::Notify::KillFocus || id < IDC_GRENZE0 || id >= IDC_GRENZE0 + 12)
        return;
    Quiet still(*this);
    for (int i = 0; i < 12; ++i) {
        std::string g = text(IDC_GRENZE0 + i);
        // Only trailing spaces and tabs are removed before the limit is rounded to one decimal.
        while (!g.empty() && (g.back() == ' ' || g.back() == '\t'))
            g.pop_back();
        if (!g.empty() && !BleibtWieGespeichert(IDC_GRENZE0 + i))
            setText(IDC_GRENZE0 + i, NormiereGrenze(g, 1));
    }
}

void CNebenStofflZusammensetzungDlg::onOk()
{
    StoffDetails d;
    for (int i = 0; i < 12; ++i) {
        d.namen[std::size_t(i)] = text(IDC_NAME0 + i);
        d.grenzen[std::size_t(i)] = text(IDC_GRENZE0 + i);
    }
    m_strDetails = BaueStoffDetails(d);
    endDialog(pf::IdOk);
}

// Codes that are not listed here, such as VA_ORGAN, VA_PETRO, VA_WBS or VA_ROHDI, get nullptr.
// Only the alkali and sand-equivalent dialogs take the code from the caller.
std::unique_ptr<CNebenDlg> ErzeugeNebenDlg(const std::string &code, QWidget *parent)
{
    if (code == "VA_KORNF")
        return std::make_unique<CNebenKornformDlg>(parent);
    if (code == "VA_BRUCH")
        return std::make_unique<CNebenBruchflaechigkeit2Dlg>(parent);
    if (code == "VA_RCZUS")
        return std::make_unique<CNebenStofflZusammensetzungDlg>(parent);
    if (code == "VA_UWERT")
        return std::make_unique<CNebenUWertDlg>(parent);
    if (code == "VA_WASSERG")
        return std::make_unique<CNebenWassergehaltDlg>(parent);
    if (code == "VA_PLATT")
        return std::make_unique<CNebenPlattigkeitDlg>(parent);
    if (code == "VA_FLIESSK")
        return std::make_unique<CNebenFliesskoefizientDlg>(parent);
    if (code == "VA_ALKALI")
        return std::make_unique<CNebenAlkali>(code, parent);
    if (code == "VA_100MM")
        return std::make_unique<CNeben100mmDlg>(parent);
    if (code == "VA_SANDEQ")
        return std::make_unique<CNebenSandeq>(code, parent);
    return nullptr;
}

} // namespace lithspec
