#include "ReaderEngine.h"

#include "FieldConversions.h"
#include "ReasonBuilders.h"
#include "ReturnFile.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "platform/Clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace praxo::readers {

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

QString LayoutMessage(const ReaderDescription& reader) {
    return QStringLiteral("Layout \"CNAB240\" não disponível para %1.").arg(reader.layoutSubject);
}

namespace {

QDate convertDate(Conversion conversion, QByteArrayView bytes, const QDate& today) {
    switch (conversion) {
    case Conversion::DateDDMMYY: return DateDDMMYY(bytes, today);
    case Conversion::DateDDMMYYYY: return DateDDMMYYYY(bytes);
    case Conversion::DateYYYYMMDD: return DateYYYYMMDD(bytes);
    default: return {};
    }
}

// The first line of an error text, without the server's severity word: what the user reads
// beside the line number.
QString firstStatement(const QString& message) {
    QString text = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const char* prefix : {"ERROR:", "ERRO:", "FATAL:"})
        if (text.startsWith(QLatin1String(prefix)))
            text = text.mid(int(qstrlen(prefix))).trimmed();
    return text.isEmpty() ? message.trimmed() : text;
}

bool allZeros(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
}

// The columns every reader writes.
struct RowColumns {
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

class ReaderRun {
public:
    ReaderRun(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form)
        : d_(reader), form_(form), rows_(form.cdsRetorno), columns_(form), today_(LocalNow().date()) {
        targets_.reserve(d_.fields.size());
        for (const LineField& f : d_.fields)
            targets_.push_back(f.into == Into::Row ? &rows_.FieldByName(QString::fromLatin1(f.name)) : nullptr);
    }

    void Line(int index, QByteArrayView line);

private:
    void fill(LineContext& ctx);
    void applyField(const LineField& f, Field* target, LineContext& ctx);
    void creditDate(LineContext& ctx);
    void reject(int fileLine, const QString& reason) { form_.LinhasRejeitadas.push_back({fileLine, reason}); }

    const ReaderDescription& d_;
    TF_ArquivoRetornoDetalhe& form_;
    Dataset& rows_;
    RowColumns columns_;
    QDate today_;
    std::vector<Field*> targets_;
    QByteArray headerDate_;
    QStringList notes_;   // what the line's own fields got wrong, for OBS_IMPORTACAO
};

void ReaderRun::Line(int index, QByteArrayView line) {
    const int fileLine = index + 1;
    form_.ProgressaoImportacao.StepBy(1);
    if (d_.header && d_.header->test.Matches(line))
        headerDate_ = TrimBytes(FieldBytes(line, d_.header->date.start, d_.header->date.length)).toByteArray();
    if (!d_.detail.Matches(line))
        return;

    LineContext ctx{form_, line, fileLine};
    ctx.headerDate = headerDate_;
    bool posted = false;
    try {
        form_.UltimaMensagem.clear();
        form_.IniciaLinha();
        rows_.Append();
        fill(ctx);
        rows_.Post();
        posted = true;
        form_.ConcluiLinha();
        return;
    } catch (const Abort&) {
        const QString shown = form_.UltimaMensagem;
        reject(fileLine, shown.isEmpty() ? QStringLiteral("Linha cancelada.")
                                         : QStringLiteral("Linha cancelada após a mensagem: ") + shown);
    } catch (const Error& e) {
        reject(fileLine, firstStatement(e.message()));
    } catch (const std::exception& e) {
        reject(fileLine, QString::fromUtf8(e.what()));
    }
    // Nothing of a failed line stays: not the row, not its database work.
    try {
        if (rows_.State() == DatasetState::Insert || rows_.State() == DatasetState::Edit)
            rows_.Cancel();
        else if (posted)
            rows_.Delete();
    } catch (...) {
    }
    try {
        form_.DesfazLinha();
    } catch (...) {
    }
}

void ReaderRun::applyField(const LineField& f, Field* target, LineContext& ctx) {
    const QByteArrayView bytes = FieldBytes(ctx.line, f.start, f.length);
    switch (f.into) {
    case Into::TitleKey: ctx.titleKey = NumberOf(bytes); return;
    case Into::AccountKey: ctx.accountKey = NumberOf(bytes); return;
    case Into::AccountNumber: ctx.accountNumber = NumberOf(bytes); return;
    case Into::CompanyId: ctx.companyId = TextOf(bytes); return;
    case Into::ReasonCodes: ctx.reasonCodes = bytes; return;
    case Into::Row: break;
    }
    // A column that should hold a number but holds letters reads 0, as the banks' files
    // have always been read; the line says so, so that a payment read as 0 is not missed.
    double number = 0;
    if (f.conversion == Conversion::Number || f.conversion == Conversion::Amount ||
        f.conversion == Conversion::AmountAdded) {
        if (!IsNumber(bytes, &number) && !TrimBytes(bytes).isEmpty())
            notes_ << QStringLiteral("%1 (coluna %2) com \"%3\" não é número e foi lido como 0.")
                          .arg(QString::fromLatin1(f.name))
                          .arg(f.start)
                          .arg(TextOf(bytes));
    }
    switch (f.conversion) {
    case Conversion::Text: {
        // An empty text is no value (as the original database stored it): a new row's
        // column is left null rather than written.
        const QByteArrayView text = TrimBytes(bytes);
        if (text.isEmpty()) {
            if (!target->IsNull())
                target->Clear();
        } else if (IsAscii(text)) {
            target->SetAsUtf8(text);  // the same bytes in every code page the banks use
        } else {
            target->SetAsString(TextOf(text));
        }
        break;
    }
    case Conversion::Number: {
        const double v = number;
        if (target->DataType() == FieldType::Integer)
            target->SetAsInteger(std::fabs(v) <= INT_MAX ? int(v) : 0);
        else if (target->DataType() == FieldType::LargeInt)
            target->SetAsLargeInt(std::fabs(v) < 9e18 ? qint64(v) : 0);
        else
            target->SetAsFloat(v);
        break;
    }
    case Conversion::Amount:
        target->SetAsFloat(std::round(number) / 100.0);
        break;
    case Conversion::AmountAdded:
        // Nothing to add leaves the column as it is.
        if (number != 0)
            target->SetAsFloat(std::round((target->AsFloat() + std::round(number) / 100.0) * 100.0) / 100.0);
        break;
    case Conversion::DateDDMMYY:
    case Conversion::DateDDMMYYYY:
    case Conversion::DateYYYYMMDD: {
        // Null first: a text that is no date leaves the column null.
        const QDate date = convertDate(f.conversion, bytes, today_);
        if (date.isValid())
            target->SetAsDate(date);
        else if (!target->IsNull())
            target->Clear();
        break;
    }
    }
}

void ReaderRun::creditDate(LineContext& ctx) {
    const CreditDateRule& rule = d_.creditDate;
    if (rule.kind == CreditDateRule::Kind::ChooseText) {
        const bool pledged = rule.alwaysPledged || ctx.pledged == 1;
        QByteArrayView text = TrimBytes(FieldBytes(ctx.line, (pledged ? rule.pledged : rule.normal).start,
                                                   (pledged ? rule.pledged : rule.normal).length));
        if (!pledged && rule.zerosUsePledged && text == QByteArrayView("000000"))
            text = TrimBytes(FieldBytes(ctx.line, rule.pledged.start, rule.pledged.length));
        if (rule.headerFallback && text.isEmpty() && !ctx.headerDate.isEmpty())
            text = ctx.headerDate;
        const QDate date = DateDDMMYY(text, today_);
        if (date.isValid())
            columns_.credito.SetAsDate(date);
        else if (!columns_.credito.IsNull())
            columns_.credito.Clear();
    } else if (rule.kind == CreditDateRule::Kind::PledgedReplace && ctx.pledged == 1) {
        if (!columns_.movimento.IsNull()) {
            columns_.credito.SetAsDate(columns_.movimento.AsDate());
        } else if (!ctx.headerDate.isEmpty() && !allZeros(ctx.headerDate)) {
            const QDate date = convertDate(rule.headerDate, ctx.headerDate, today_);
            if (date.isValid())
                columns_.credito.SetAsDate(date);
        }
    }
}

void ReaderRun::fill(LineContext& ctx) {
    notes_.clear();
    for (std::size_t i = 0; i < d_.fields.size(); ++i)
        applyField(d_.fields[i], targets_[i], ctx);
    if (d_.hooks.afterFields)
        d_.hooks.afterFields(ctx);

    // The title.
    QString notaChave;
    switch (d_.titleLookup) {
    case TitleLookup::ByNossoNumero:
        ctx.titleKey = form_.LocalizaSequencialTitulo(d_.codes.title, ctx.titleKey, columns_.nossoNumero.AsString(), 0);
        break;
    case TitleLookup::KeyFromLineChecked:
        // A key taken straight from the file is used only for a title of this company.
        if (ctx.titleKey > 0 && !form_.TituloPertenceEmpresa(ctx.titleKey)) {
            notaChave = QStringLiteral("Chave Tít(%1) informada no arquivo não é de um título desta empresa; a linha "
                                       "foi importada sem título.")
                            .arg(NumeroCurto(ctx.titleKey));
            ctx.titleKey = 0;
        }
        break;
    case TitleLookup::Factoring:
        ctx.titleKey = form_.LocalizaTituloFactoring(d_.codes.title, ctx.titleKey);
        break;
    }
    columns_.titulo.SetAsLargeInt(qint64(std::llround(ctx.titleKey)));

    // The account.
    double chaveConta = ctx.accountKey;
    ctx.pledged = 0;
    form_.LocalizaChaveConta(d_.codes.account, ctx.accountNumber, d_.fixedCompanyId ? *d_.fixedCompanyId : ctx.companyId,
                             ctx.titleKey, chaveConta, ctx.originalAccountKey, ctx.pledged, 0);
    ctx.accountKey = chaveConta;
    columns_.conta.SetAsLargeInt(qint64(std::llround(ctx.accountKey)));
    columns_.contaOriginal.SetAsLargeInt(qint64(std::llround(ctx.originalAccountKey)));

    if (d_.operationDateFromMovement)
        columns_.operacao.SetValue(columns_.movimento.Value());
    creditDate(ctx);
    if (d_.reasons.style != ReasonStyle::None)
        if (const QString motivo = BuildReasons(d_.reasons, ctx.reasonCodes, columns_.ocorrencia.AsInteger());
            !motivo.isEmpty())
            columns_.motivo.SetAsString(motivo);

    form_.BuscaDadosTitulo(ctx.accountKey, ctx.originalAccountKey, ctx.titleKey, true, true, true, true, true);
    if (!notaChave.isEmpty())
        notes_.prepend(notaChave);
    if (!notes_.isEmpty()) {
        const QString obs = columns_.obs.AsString();
        const QString notes = notes_.join(QLatin1Char(' '));
        columns_.obs.SetAsString(obs.isEmpty() ? notes : obs + QLatin1Char(' ') + notes);
    }
    columns_.retInstrucao.SetAsInteger(1);

    const int ocorrencia = columns_.ocorrencia.AsInteger();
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
    if (d_.hooks.beforePost)
        d_.hooks.beforePost(ctx);
}

} // namespace

void RunReader(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form) {
    form.LinhasRejeitadas.clear();
    form.LinhasArquivo = 0;
    if (!form.NomeArquivoPadraoBanco(reader.codes.fileName, form.ArquivoImportado)) {
        form.ExibeMensagem(FileNameMessage(reader), TtipoMensagem::alerta);
        throw Abort();
    }
    ReadLines(reader, form, ReturnFile::Load(form.ArquivoImportado));
}

void ReadLines(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file) {
    form.LinhasRejeitadas.clear();
    form.LinhasArquivo = file.LineCount();
    form.ProgressaoImportacao.SetPosition(0);
    form.ProgressaoImportacao.SetMax(file.LineCount());

    const int layout = form.rgLayout.ItemIndex;
    if (layout == 0 && !reader.layoutSubject.isEmpty()) {
        form.ExibeMensagem(LayoutMessage(reader), TtipoMensagem::alerta);
        return;
    }
    if (std::find(reader.layouts.begin(), reader.layouts.end(), layout) == reader.layouts.end())
        return;

    ReaderRun run(reader, form);
    // A return has about one row per line: its storage grows once, not by doubling.
    form.cdsRetorno.Reserve(std::size_t(file.LineCount()));
    for (int i = 0; i < file.LineCount(); ++i)
        run.Line(i, file.Line(i));
}

} // namespace praxo::readers
