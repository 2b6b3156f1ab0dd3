// libFuzzer target: arbitrary bytes as a return file, read by every registered reader with
// every layout item over a return form in memory. Nothing may crash, leak or trip the
// sanitizer; each line must end up either as a row or as a rejected line.
// Run by tests/fuzz/run-fuzz.sh.
#include "collection/readers/FieldConversions.h"
#include "collection/readers/ReaderEngine.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReaderTablesItauDaycoval.h"
#include "collection/readers/ReturnFile.h"
#include "tests/support_returns/TF_ArquivoRetornoDetalheMemoria.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

using namespace praxo;

namespace {

// Answers every box and keeps nothing (the scripted backend would record millions of them).
class SilentDialogs : public DialogBackend {
public:
    DialogButton Message(MessageKind, const QString&, const QString&, DialogButtons buttons, DialogButton) override {
        return (buttons & mbYes) ? mbYes : mbOK;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> ChooseFile(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    void ErrorWindow(const QString&, const QString&) override {}
    bool Interactive() const override { return false; }
};

std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> makeForm() {
    auto form = std::make_unique<TF_ArquivoRetornoDetalheMemoria>();
    form->Cabecalho().AppendRecord({qlonglong(1), 237, QStringLiteral("BRADESCO"), 1, qlonglong(5), qlonglong(12345)});
    for (int banco : {237, 1, 638, 33, 94, 107, 329, 348, 457, 409, 453, 399, 422, 745, 653, 643, 229, 208,
                      341, 655, 246, 707, 224, 637, 633, 4, 21, 104, 320, 604, 611, 748, 756}) {
        ContaMemoria c;
        c.chave = banco * 10;
        c.codigoBanco = banco;
        c.numeroConta = 12345;
        c.identificacaoEmpresa = QStringLiteral("00090123400123456");
        c.cobrancaCaucionada = banco % 2;
        form->AdicionaConta(c);
        form->AdicionaInstrucao(banco, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
        form->AdicionaInstrucao(banco, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
    }
    for (qint64 k = 1; k <= 20; ++k) {
        TituloMemoria t;
        t.chave = k;
        t.codigoBanco = k % 3 == 0 ? 341 : k % 2 ? 237 : 1;
        t.nossoNumero = QString::number(k * 111);
        t.valorAberto = double(k) * 10.5;
        t.dataVencimento = QDate(2026, 1, int(k));
        t.desconto = double(k % 3);
        t.dataDesconto = QDate(2026, 1, 15);
        t.tipoDescontoCobranca = k == 7 ? QStringLiteral("I") : QString();   // one title that aborts its line
        form->AdicionaTitulo(t);
    }
    return form;
}

// CNAB 240: one row per segment T taken in; the first U after it completes that row, and
// every other detail record (a U without its T, an unknown segment, which leaves the title
// open) is rejected with its line number.
void checkSegments(const TF_ArquivoRetornoDetalheMemoria& form, const readers::ReturnFile& file) {
    std::set<int> rejected;
    for (const LinhaRejeitada& r : form.LinhasRejeitadas)
        rejected.insert(r.Linha);
    int rows = 0;
    bool open = false;
    for (int i = 0; i < file.LineCount(); ++i) {
        const QByteArrayView line = file.Line(i);
        if (readers::TrimBytes(readers::FieldBytes(line, 8, 1)) != QByteArrayView("3"))
            continue;
        const QByteArrayView segment = readers::TrimBytes(readers::FieldBytes(line, 14, 1));
        const bool refused = rejected.count(i + 1) > 0;
        if (segment == QByteArrayView("T")) {
            open = !refused;
            rows += open ? 1 : 0;
        } else if (segment == QByteArrayView("U") && open) {
            open = false;
        } else {
            open = open && segment != QByteArrayView("U");
            if (!refused)
                std::abort();
        }
    }
    if (form.cdsRetorno.RecordCount() != rows)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    SetDialogBackend(std::make_shared<SilentDialogs>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto form = makeForm();
    const auto& readers = readers::AllReaders();
    if (size < 1)
        return 0;
    // The first byte picks the layout item (its value mod 5, less 1: -1 to 3) and the reader
    // (the rest of its value over 5), so that every reader meets every layout item whatever
    // the number of readers; the rest is the file.
    form->rgLayout.ItemIndex = data[0] % 5 - 1;
    const readers::ReaderDescription& reader = readers[(data[0] / 5) % readers.size()];
    const readers::ReturnFile file =
        readers::ReturnFile::FromBytes(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1));

    form->cdsRetorno.EmptyDataSet();
    // The generic CNAB 240 reader takes the return's bank, with rules of its own for Itaú.
    form->codigo_banco = size % 2 ? 341 : 1;
    readers::ReadLines(reader, *form, file);

    // Every detail line of a file the reader reads became a row or a rejected line.
    if (form->cdsRetorno.State() != DatasetState::Browse)
        std::abort();
    if (form->ProgressaoImportacao.Position() > form->ProgressaoImportacao.Max())
        std::abort();
    const bool reads = std::find(reader.layouts.begin(), reader.layouts.end(), form->rgLayout.ItemIndex) !=
                       reader.layouts.end();
    const bool segments = std::find(reader.segmentLayouts.begin(), reader.segmentLayouts.end(),
                                    form->rgLayout.ItemIndex) != reader.segmentLayouts.end();
    if (reads && segments) {
        checkSegments(*form, file);
        return 0;
    }
    int details = 0;
    for (int i = 0; reads && i < file.LineCount(); ++i)
        if (reader.detail.Matches(file.Line(i)))
            ++details;
    // Lines of other record types are reported too, and the Itaú reader also logs a rejected
    // instruction of a line it kept, under the line number the record carries: only the
    // refusals of detail lines stand for a detail that made no row.
    const int refusedDetails =
        int(std::count_if(form->LinhasRejeitadas.begin(), form->LinhasRejeitadas.end(), [&](const LinhaRejeitada& r) {
            return r.Motivo != readers::ItauInstrucaoRejeitada() && r.Linha >= 1 && r.Linha <= file.LineCount() &&
                   reader.detail.Matches(file.Line(r.Linha - 1));
        }));
    if (form->cdsRetorno.RecordCount() + refusedDetails != details) {
        if (std::getenv("READER_FUZZ_EXPLAIN"))
            std::fprintf(stderr, "%s, layout item %d: %d rows and %d refused details for %d detail lines\n", reader.exportName,
                         form->rgLayout.ItemIndex, int(form->cdsRetorno.RecordCount()), refusedDetails, details);
        std::abort();
    }
    return 0;
}
