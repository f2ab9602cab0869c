#pragma once

#include <QStyledItemDelegate>

namespace swz {

// Tints the cells by column and draws check boxes centred; a click on the box toggles it.
class RuleCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    static QRect checkRect(const QStyleOptionViewItem &option, const QModelIndex &);
};

} // namespace swz
