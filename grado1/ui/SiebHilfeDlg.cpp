#include "SiebHilfeDlg.h"

#include "platform/ControlsLayout.h"

namespace grado1 {

CSiebHilfeDlg::CSiebHilfeDlg(int idd, std::string_view titel, QWidget *pParent)
    : CpmDialog(idd, titel, pParent)
{
}

void CSiebHilfeDlg::ErzeugeKoepfe(QGridLayout *raster, int id, int spalte,
                                  std::initializer_list<const char *> koepfe)
{
    for (const char *kopf : koepfe) {
        QLabel *l = addStatic(id++, kopf);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, spalte++);
    }
}

void CSiebHilfeDlg::ErzeugeSiebFeld(QGridLayout *raster, int zeile, int r)
{
    raster->addWidget(addEdit(kSieb + r), zeile, 0);
    SetNurLesen(kSieb + r, true);
    setWidthChars(kSieb + r, 7);
}

QHBoxLayout *CSiebHilfeDlg::ErzeugeKnoepfe()
{
    QHBoxLayout *knoepfe = addOkCancel();
    setText(pf::IdOk, "Übernehmen");
    return knoepfe;
}

} // namespace grado1
