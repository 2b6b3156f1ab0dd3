/*
 * Turns an imported return file into rows of cdsRetorno as a reader description directs. RunReader
 * checks the file name, ReadImportedFile obtains the content, ReadLines decides whether the chosen
 * layout is read, and ReadDetailLines passes the lines to a single ReaderRun. Lines must go
 * through in file order, because a header's date is kept for the details after it. Within a line
 * the order matters as well: the field table feeds the title lookup, the title feeds the account
 * lookup, and the account decides the credit date. A line that fails is recorded in
 * LinhasRejeitadas and the reading goes on.
 */
#include "ReaderEngine.h"

#include "FieldConversions.h"
#include "LineWork.h"
#include "ReasonBuilders.h"
#include "ReturnFile.h"
#include "TitleKeysAhead.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "platform/Clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace praxo::readers {

// One equal value is enough, and a test without values matches no line. Only the line's side is
// trimmed, so a value listed with outer blanks would not match.
bool RecordTest::Matches(QByteArrayView line) const {
    const QByteArrayView value = TrimBytes(FieldBytes(line, slice.start, slice.length));
    for (const char* v : values)
        if (value == QByteArrayView(v))
            return true;
    return false;
}

QString FileNameMessage(const ReaderDescription& reader) {
    return QStringLiteral("Nome do arquivo fora do padrão para o %1.\nVerifique os prefixos e extensões de retorno, "
                          "cadastrados no Banco.")
        .arg(reader.fileNameSubject);
}

// A reader's own full wording wins over the sentence built from its subject.
QString LayoutMessage(const ReaderDescription& reader) {
    if (!reader.layoutText.isEmpty())
        return reader.layoutText;
    return QStringLiteral("Layout \"CNAB240\" não disponível para %1.").arg(reader.layoutSubject);
}

namespace {

// Also true for an empty text, so a caller that must tell blanks from zeros tests for emptiness
// first.
bool allZeros(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
}

// The columns every reader writes.
struct RowColumns {
    // The columns are looked up once for the whole file, and the same references then serve each
    // row as it becomes the current one. They belong to the form, which must outlive this object.
    explicit RowColumns(const TF_ArquivoRetornoDetalhe& f)
        : titulo(f.Coluna(ColunaRetorno::SEQUENCIAL_TITULO_RECEBER)),
          conta(f.Coluna(ColunaRetorno::SEQUENCIAL_CONTA_CORRENTE)),
          contaOriginal(f.Coluna(ColunaRetorno::SEQUENCIAL_CONTA_ORIGINAL)),
          ocorrencia(f.Coluna(ColunaRetorno::CODIGO_OCORRENCIA)),
          movimento(f.Coluna(ColunaRetorno::DATA_MOVIMENTO)),
          operacao(f.Coluna(ColunaRetorno::DATA_OPERACAO)),
          credito(f.Coluna(ColunaRetorno::DATA_CREDITO)),
          motivo(f.Coluna(ColunaRetorno::MOTIVO_REJEICAO)),
          retInstrucao(f.Coluna(ColunaRetorno::EXECUTA_RET_INSTRUCAO)),
          movBancario(f.Coluna(ColunaRetorno::EXECUTA_MOV_BANCARIO)),
          nossoNumero(f.Coluna(ColunaRetorno::NOSSO_NUMERO)),
          obs(f.Coluna(ColunaRetorno::OBS_IMPORTACAO)) {}
    Field& titulo;
    Field& conta;
    Field& contaOriginal;
    Field& ocorrencia;
    Field& movimento;
    Field& operacao;
    Field& credito;
    Field& motivo;
    Field& retInstrucao;
    Field& movBancario;
    Field& nossoNumero;
    Field& obs;
};

// The state that lasts from line to line of one file. It holds references to the description, its
// field table and the form, so all of them must outlive the run.
class ReaderRun {
public:
    ReaderRun(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form)
        : d_(reader), form_(form), columns_(form), fields_(reader.fields, form.cdsRetorno),
          year_(LocalNow().date().year()) {}

    void Line(int index, QByteArrayView line);

private:
    void fill(LineContext& ctx);
    void creditDate(LineContext& ctx);

    const ReaderDescription& d_;
    TF_ArquivoRetornoDetalhe& form_;
    RowColumns columns_;
    FieldTableReader fields_;
    int year_;   // today's, for two-digit years
    // An owned copy, because the line context only views it. It is replaced before the context of
    // a line is made, so the view holds while that line is filled.
    QByteArray headerDate_;
    QStringList notes_;   // what the line's own fields got wrong, for OBS_IMPORTACAO
    QString nossoNumero_; // the line's nosso número, in a buffer kept from line to line
    QString companyId_;   // the same for the company's code at the bank
    // Initialised from d_, which must therefore stay declared above it.
    bool readsCompanyId_ = std::any_of(d_.fields.begin(), d_.fields.end(),
                                       [](const LineField& f) { return f.into == Into::CompanyId; });
};

// Takes one line by its 0-based index; messages and rejections use index + 1. Progress advances
// for every line, whether it becomes a row or not.
void ReaderRun::Line(int index, QByteArrayView line) {
    const int fileLine = index + 1;
    form_.ProgressaoImportacao.StepBy(1);
    // Captured before the detail test, so the date is ready for the next detail. A later header
    // replaces the date of an earlier one.
    if (d_.header && d_.header->test.Matches(line))
        headerDate_ = TrimBytes(FieldBytes(line, d_.header->date.start, d_.header->date.length)).toByteArray();
    if (!d_.detail.Matches(line)) {
        // The header, the trailer and blank lines frame the details; any other record is
        // one this layout does not read, and is reported rather than passed over.
        const QByteArrayView content = TrimBytes(line);
        if (index > 0 && !content.isEmpty() && line.front() != '9' && !(d_.header && d_.header->test.Matches(line)))
            form_.LinhasRejeitadas.push_back(
                {fileLine, QStringLiteral("Registro do tipo \"%1\", que este leiaute não lê; a linha não foi importada.")
                               .arg(QString::fromLatin1(line.first(1)))});
        return;
    }

    LineContext ctx{form_, line, fileLine};
    ctx.headerDate = headerDate_;
    // A table that reads the company's code writes it on every line: the line takes the
    // buffer of the lines before and gives it back.
    if (readsCompanyId_)
        ctx.companyId.swap(companyId_);
    // TakeLine catches Abort, Error and standard exceptions and returns false, so a rejected line
    // still reaches the swap below and does not stop the file.
    TakeLine(form_, fileLine, LineRow::Appended, [&] { fill(ctx); });
    if (readsCompanyId_)
        ctx.companyId.swap(companyId_);
}

// Needs ctx.pledged, so it runs after the account lookup. With FromTable neither branch applies
// and the column keeps what the table read.
void ReaderRun::creditDate(LineContext& ctx) {
    const CreditDateRule& rule = d_.creditDate;
    if (rule.kind == CreditDateRule::Kind::ChooseText) {
        const bool pledged = rule.alwaysPledged || ctx.pledged == 1;
        QByteArrayView text = TrimBytes(FieldBytes(ctx.line, (pledged ? rule.pledged : rule.normal).start,
                                                   (pledged ? rule.pledged : rule.normal).length));
        // Runs before the header fallback, which looks only for an empty text: "000000" can switch
        // to the pledged slice, but zeros that remain do not take the header date.
        if (!pledged && rule.zerosUsePledged && text == QByteArrayView("000000"))
            text = TrimBytes(FieldBytes(ctx.line, rule.pledged.start, rule.pledged.length));
        if (rule.headerFallback && text.isEmpty() && !ctx.headerDate.isEmpty())
            text = ctx.headerDate;
        // ChooseText reads the text as DDMMYY even when it came from the header; rule.headerDate
        // serves PledgedReplace only.
        const QDate date = DateDDMMYY(text, year_);
        if (date.isValid())
            columns_.credito.SetAsDate(date);
        else if (!columns_.credito.IsNull())
            columns_.credito.Clear();
    } else if (rule.kind == CreditDateRule::Kind::PledgedReplace && ctx.pledged == 1) {
        // The movement date comes first, the header date second. When neither gives a date, the
        // column keeps the table's value.
        if (!columns_.movimento.IsNull()) {
            columns_.credito.SetAsDate(columns_.movimento.AsDate());
        } else if (!ctx.headerDate.isEmpty() && !allZeros(ctx.headerDate)) {
            const QDate date = ConvertDate(rule.headerDate, ctx.headerDate, year_);
            if (date.isValid())
                columns_.credito.SetAsDate(date);
        }
    }
}

// Runs inside TakeLine with the new row open for insert, so an exception from here rejects the
// whole line and cancels its row.
void ReaderRun::fill(LineContext& ctx) {
    // The list is shared by all lines; without this, notes of the previous line, even a rejected
    // one, would appear on this row.
    notes_.clear();
    fields_.Apply(ctx, notes_);
    if (d_.hooks.afterFields)
        d_.hooks.afterFields(ctx);

    // The title.
    QString notaChave;
    // The hook replaces the lookup entirely, including the check that the title belongs to the
    // company.
    if (d_.hooks.findTitle) {
        ctx.titleKey = d_.hooks.findTitle(ctx);
    } else {
        switch (d_.titleLookup) {
        case TitleLookup::ByNossoNumero:
            // The number is taken from the column, not from the line, so the table must have
            // filled NOSSO_NUMERO, and a change made by afterFields counts.
            columns_.nossoNumero.ReadText(nossoNumero_);
            ctx.titleKey = form_.LocalizaSequencialTitulo(d_.codes.title, ctx.titleKey, nossoNumero_, 0);
            break;
        case TitleLookup::KeyFromLineChecked:
            // A key taken straight from the file is used only for a title of this company.
            if (ctx.titleKey > 0 && !form_.TituloPertenceEmpresa(ctx.titleKey)) {
                notaChave = QStringLiteral("Chave Tít(%1) informada no arquivo não é de um título desta empresa; a "
                                           "linha foi importada sem título.")
                                .arg(NumeroCurto(ctx.titleKey));
                // Zero makes the row go on without a title, and the note tells the user why. A key
                // that was already 0 skips the check and leaves no note.
                ctx.titleKey = 0;
            }
            break;
        case TitleLookup::Factoring:
            ctx.titleKey = form_.LocalizaTituloFactoring(d_.codes.title, ctx.titleKey);
            break;
        }
    }
    // Keys travel as double, which holds whole numbers exactly up to 9007199254740992, so a
    // 15-digit key survives. Rounding keeps a value just below a whole number from losing one.
    columns_.titulo.SetAsLargeInt(qint64(std::llround(ctx.titleKey)));

    // The account.
    double chaveConta = ctx.accountKey;
    ctx.pledged = 0;
    // chaveConta goes in as the key read from the line and comes back as the account to use. The
    // title key is an argument too, which is why the title is settled first. A fixed company code
    // takes precedence over the one read from the line.
    form_.LocalizaChaveConta(d_.codes.account, ctx.accountNumber, d_.fixedCompanyId ? *d_.fixedCompanyId : ctx.companyId,
                             ctx.titleKey, chaveConta, ctx.originalAccountKey, ctx.pledged, 0);
    ctx.accountKey = chaveConta;
    columns_.conta.SetAsLargeInt(qint64(std::llround(ctx.accountKey)));
    columns_.contaOriginal.SetAsLargeInt(qint64(std::llround(ctx.originalAccountKey)));

    if (d_.operationDateFromMovement) {
        // Without a movement date the operation date is cleared, so the two columns never
        // disagree.
        if (!columns_.movimento.IsNull())
            columns_.operacao.SetAsDate(columns_.movimento.AsDate());
        else if (!columns_.operacao.IsNull())
            columns_.operacao.Clear();
    }
    creditDate(ctx);
    // The reason text depends on the occurrence as well as on the raw codes. An empty result
    // leaves the column unwritten.
    if (d_.reasons.style != ReasonStyle::None)
        if (const QString motivo = BuildReasons(d_.reasons, ctx.reasonCodes, columns_.ocorrencia.AsInteger());
            !motivo.isEmpty())
            columns_.motivo.SetAsString(motivo);

    form_.BuscaDadosTitulo(ctx.accountKey, ctx.originalAccountKey, ctx.titleKey, true, true, true, true, true);
    // Put first, so the missing title is read before the notes about single fields.
    if (!notaChave.isEmpty())
        notes_.prepend(notaChave);
    AppendNotes(form_, notes_);
    columns_.retInstrucao.SetAsInteger(1);

    const int ocorrencia = columns_.ocorrencia.AsInteger();
    // The flag is only ever set to 1 here; an occurrence that does not settle leaves the column
    // untouched. With a list of 6 and 17, occurrence 6 sets it and 3 does not.
    switch (d_.settlement.kind) {
    case SettlementRule::Kind::Lookup:
        if (form_.BuscaInstrucaoBancoLiquida(ocorrencia, d_.codes.settlement) > 0)
            columns_.movBancario.SetAsInteger(1);
        break;
    case SettlementRule::Kind::List:
        if (std::find(d_.settlement.codes.begin(), d_.settlement.codes.end(), ocorrencia) != d_.settlement.codes.end())
            columns_.movBancario.SetAsInteger(1);
        break;
    case SettlementRule::Kind::None:
        break;
    }
    // The last step before TakeLine posts the row, so the hook sees the columns as filled and can
    // still change them.
    if (d_.hooks.beforePost)
        d_.hooks.beforePost(ctx);
}

} // namespace

// The rejections and the line count are cleared before the name check, so a refused file does not
// show those of an earlier import. The refusal ends in Abort, after the message has been shown.
void RunReader(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form) {
    form.LinhasRejeitadas.clear();
    form.LinhasArquivo = 0;
    if (!form.NomeArquivoPadraoBanco(reader.codes.fileName, form.ArquivoImportado)) {
        form.ExibeMensagem(FileNameMessage(reader), TtipoMensagem::alerta);
        throw Abort();
    }
    ReadImportedFile(reader, form);
}

void ReadImportedFile(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form) {
    // The copy the layout check read, when it is of this file; taken once.
    std::shared_ptr<const ReturnFile> verificado = std::move(form.Verificado.arquivo);
    // The kept copy is given up even when its path turns out to be another file's, so it cannot
    // serve a later import. The local pointer keeps the content alive while it is read.
    form.Verificado.arquivo.reset();
    if (verificado && form.Verificado.caminho == form.ArquivoImportado) {
        ReadLines(reader, form, *verificado);
        return;
    }
    // The loaded file is a temporary that lives until ReadLines returns, so views into its lines
    // must not be kept beyond that.
    ReadLines(reader, form, ReturnFile::Load(form.ArquivoImportado));
}

// Resets the form's counters itself, since a reader with its own run hook can arrive here without
// passing through RunReader. The line count is set before the layout is judged, so it is there
// even when nothing is read.
void ReadLines(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file) {
    form.LinhasRejeitadas.clear();
    form.LinhasArquivo = file.LineCount();
    form.ProgressaoImportacao.SetPosition(0);
    form.ProgressaoImportacao.SetMax(file.LineCount());

    const int layout = form.rgLayout.ItemIndex;
    // Tested before the list of layouts: a reader that does read item 0 must leave both layout
    // texts empty, or it would be refused here.
    if (layout == 0 && !(reader.layoutSubject.isEmpty() && reader.layoutText.isEmpty())) {
        form.ExibeMensagem(LayoutMessage(reader), TtipoMensagem::alerta);
        return;
    }
    // An item the reader does not list ends the reading without a message and without rows.
    if (std::find(reader.layouts.begin(), reader.layouts.end(), layout) == reader.layouts.end())
        return;
    if (reader.hooks.readLines)
        reader.hooks.readLines(reader, form, file);
    else
        ReadDetailLines(reader, form, file);
}

void ReadDetailLines(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file) {
    ReaderRun run(reader, form);
    // A return has about one row per line: its storage grows once, not by doubling.
    form.cdsRetorno.Reserve(std::size_t(file.LineCount()));
    // Made once for the file and called with each index just before that line is read, ahead of
    // the line's own title lookup.
    TitleKeysAhead ahead(reader);
    for (int i = 0; i < file.LineCount(); ++i) {
        ahead.Before(form, file, i);
        run.Line(i, file.Line(i));
    }
}

} // namespace praxo::readers
