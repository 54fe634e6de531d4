#pragma once

#include "Datenbank.h"
#include "VersuchListe.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The test list's rows: one record each, owned by the model from the moment the list is
// filled. Cell texts are formed when a cell is shown; sorting reorders the rows and keeps
// selection and focus on their records.
class CVersuchListModel : public QAbstractTableModel
{
public:
    explicit CVersuchListModel(QObject *parent = nullptr);
    ~CVersuchListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int GetAnz() const { return static_cast<int>(m_aZeilen.size()); }
    // The record of a row; null outside the rows.
    CVersuch *GetVersuch(int zeile) const;
    // The records in display order, for the writers.
    std::vector<const CVersuch *> Zeiger() const;

    // Replaces all rows by the records, in their order.
    void Fuelle(CVersuchArray aVersuche);
    void InsertVersuch(int zeile, std::unique_ptr<CVersuch> v);
    // Each record to the top in turn, as one insertion: the last one ends at row 0.
    void InsertVersucheOben(CVersuchArray aVersuche);
    std::unique_ptr<CVersuch> EntferneZeile(int zeile);
    // The row's record changed: its cells are shown anew.
    void ZeileGeaendert(int zeile);
    // One stable sort by (kind, parameter).
    void Sortiere(int art, int parameter);
    // One stable sort by several keys, the first one ranking highest.
    void Sortiere(std::span<const CSortSchluessel> schluessel);

    CListenStand GetStand() const;
    // True when a row came or went or a row's record changed after the state was taken. The
    // order of the rows is no data: sorting changes nothing here.
    bool GeaendertSeit(const CListenStand &stand) const;

private:
    CVersuchArray m_aZeilen;
    std::uint64_t m_nZeilen = 0;
    std::array<QString, kAnzSpalten> m_aKopf;
};
