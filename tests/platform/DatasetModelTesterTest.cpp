// Qt's own model checker watches the adapter while the dataset goes through its changes.
#include "platform/DatasetModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// The message handler is a plain function that can't capture anything, so the test hands it its
// list through this pointer; while it is null, messages are dropped.
QStringList* capturedWarnings = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (capturedWarnings && type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings->append(message);
}

TEST(DatasetModelTester, FindsNoFaultThroughEditsFiltersAndReopen) {
    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    {
        // The inner scope destroys tester, model and dataset, in that order, before the handler is
        // restored, so a warning raised during their teardown is still collected.
        Dataset ds(QStringLiteral("TITULOS"));
        ds.AddField("ID", FieldType::Integer);
        ds.AddField("NOME", FieldType::String, 20);
        ds.AddField("VENCIMENTO", FieldType::Date);
        ds.CreateDataSet();
        DatasetModel model(ds);
        // Warning mode reports a broken model rule as a Qt message instead of aborting, so one run
        // goes through the steps below and the faults are listed at the end.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

        for (int i = 1; i <= 5; ++i)
            ds.AppendRecord({i, QStringLiteral("cliente %1").arg(i), QDate(2026, 1, i)});
        ds.First();
        ds.Insert();
        ds.FieldByName("ID").SetAsInteger(0);
        ds.Post();
        ds.SetRecNo(3);
        ds.Edit();
        ds.FieldByName("NOME").SetAsString("alterado");
        ds.Post();
        EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("pela grade")));
        ds.Last();
        ds.Delete();
        // IDs 0 to 4 are left here, so turning the filter on hides 0, 2 and 4, and turning it off
        // brings them back.
        ds.SetFilter([](const Dataset& d) { return d.FieldByName("ID").AsInteger() % 2 == 1; });
        ds.SetFiltered(true);
        ds.SetFiltered(false);
        ds.DisableControls();
        ds.AppendRecord({9, "em lote", QDate(2026, 2, 1)});
        ds.EnableControls();
        ds.EmptyDataSet();
        ds.Close();
        ds.CreateDataSet();
    }
    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
