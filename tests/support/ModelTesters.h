#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QWidget>

// Puts every item model under QAbstractItemModelTester, in fatal mode, while
// it lives: each model that a window holds or shows is taken when the window
// is shown, every model once.
class EveryModelTested final : public QObject
{
public:
    EveryModelTested()
    {
        qApp->installEventFilter(this);
        for (QWidget* w : QApplication::topLevelWidgets())
            takeModelsOf(w);
    }
    EveryModelTested(const EveryModelTested&) = delete;
    EveryModelTested& operator=(const EveryModelTested&) = delete;

    static void takeModelsOf(QWidget* root)
    {
        // Qt's own file dialog lists the disk through a model that Qt fills in the background.
        if (qobject_cast<QFileDialog*>(root))
            return;
        QList<QAbstractItemModel*> models = root->findChildren<QAbstractItemModel*>();
        for (const QAbstractItemView* view : root->findChildren<QAbstractItemView*>())
            models << view->model();
        for (const QComboBox* combo : root->findChildren<QComboBox*>())
            models << combo->model();
        for (QAbstractItemModel* model : std::as_const(models))
            take(model);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            takeModelsOf(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void take(QAbstractItemModel* model)
    {
        if (!model || model->property("testedModel").toBool())
            return;
        model->setProperty("testedModel", true);
        auto* tester = new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
        // A view that owns its model (QListWidget) clears it while the view is
        // already half destroyed: the tester leaves with the view.
        if (QObject* owner = model->parent(); owner && owner->isWidgetType())
            QObject::connect(owner, &QObject::destroyed, tester, [tester] { delete tester; });
    }
};
