#pragma once
// The detail grid of a saved result: one row per question of its detail document, the answer
// cell coloured by the same judgement as the scoring.

#include "detail_document.h"
#include "ui/result_set_model.h"

class DetailModel : public ResultSetModel
{
    Q_OBJECT
public:
    explicit DetailModel(QObject *parent = nullptr);

    // Fills the rows from a detail document (text or bytes). A document that is not XML gives
    // no rows; the rows stop at a "rowid" or "idvop" that is not an integer.
    void fill(const QVariant &detailres);
    void clear();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
