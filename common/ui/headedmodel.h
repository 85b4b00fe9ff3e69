#pragma once
// A table model for a grid a screen fills by hand: its column headers are a fixed list of captions, which
// the caption translation may replace through setHeaderData.

#include <QAbstractTableModel>
#include <QStringList>

namespace orl::ui {

class HeadedTableModel : public QAbstractTableModel {
public:
    HeadedTableModel(QStringList headers, QObject* parent)
        : QAbstractTableModel(parent)
        , headers_(std::move(headers)) {}

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(headers_.size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
            return headers_[section];
        return {};
    }
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& v, int role) override {
        if (o != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= headers_.size())
            return false;
        headers_[section] = v.toString();
        emit headerDataChanged(o, section, section);
        return true;
    }

private:
    QStringList headers_;
};

} // namespace orl::ui
