// Payment-return files built by hand, field by field at the positions of the bank's record
// tables, read by a processor into a return form, with the items held in memory and a frozen
// clock (18/12/2026).
#pragma once

#include "payments/returns/MemoryReturnLookups.h"
#include "payments/returns/TF_Processar_Retorno.h"

#include "platform/ScriptedDialogs.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace praxo::pagamento::test {

using Campos = std::initializer_list<std::pair<int, QString>>;

// A line of `width` blanks with each text placed from its 1-based position.
QString Linha(int width, Campos campos);
QString Linha(int width, const std::vector<std::pair<int, QString>>& campos);

// The lines of a file under the payment test data (Latin-1; CR LF or LF); empty when absent.
QStringList LinhasDosDados(const QString& relativo);

// Every item and transfer is open, each item its own title and modality.
class TodosAbertos : public ReturnLookups {
public:
    std::optional<ItemEncontrado> Item(TextoBusca, qint64 sequencial) override {
        return ItemEncontrado{sequencial, sequencial};
    }
    bool Transferencia(TextoBusca, qint64) override { return true; }
    std::optional<ItemRastreado> Rastreamento(const QString&) override { return ItemRastreado{1, 1}; }
};

class ReturnFixture {
public:
    ReturnFixture();
    ~ReturnFixture();

    // Writes the lines (Windows-1252, CR LF) and returns the path.
    QString Write(const QStringList& lines, const QString& name = QStringLiteral("retorno.ret"));
    // Reads the lines through the export's processor; exceptions go on up.
    void Run(const QString& exportName, const QStringList& lines);
    void RunFile(const QString& exportName, const QString& path);

    int Rows();
    QString At(int row, const char* column);       // the column's text in a row (0-based)
    bool IsNull(int row, const char* column);
    double Number(int row, const char* column);
    QStringList Column(const char* column);        // every row's text of a column
    QStringList Shown() const;                     // the texts of the boxes shown

    MemoryReturnLookups lookups;
    TF_Processar_Retorno form;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir dir;

private:
    std::shared_ptr<DialogBackend> previous_;
};

} // namespace praxo::pagamento::test
