/*
 * Issues boletos for the receivable titles picked by one query and gathers what came of each.
 * GerarBoleto opens the query, checks the first title, loads the company parameters from it, then
 * passes each title to emiteTitulo. That method works in its own transaction and either takes the
 * stored boleto or numbers, fills, renders and stores a new one. A title's failure goes to Falhas
 * while the loop moves on, and the collected files may be printed at the end. Options and results
 * both travel through member fields, so one object serves one run at a time.
 */
#include "TF_eDocImpressaoBoleto.h"

#include "boleto/engine/layouts/BoletoOperacoes.h"
#include "boleto/issuing/emissao/BoletosArmazenados.h"
#include "boleto/issuing/emissao/ComponenteBoletoExterno.h"
#include "boleto/issuing/emissao/ConsultaTitulosBoleto.h"
#include "boleto/issuing/emissao/FaixaNossoNumero.h"
#include "boleto/issuing/emissao/HomologacaoBoleto.h"
#include "boleto/issuing/emissao/ObservacaoBoleto.h"
#include "boleto/issuing/emissao/PreenchimentoModelo.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/SqlText.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/HostPaths.h"
#include "routines/files/PdfMerge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace praxo::boleto {

// The flags of one GerarBoleto call (they are not reset between titles).
struct TF_eDocImpressaoBoleto::Execucao {
    QString origem, operacao, justificativa;
    int opcaoValor = 0;
    // somenteLinhaDigitavel only lifts the approval check in emiteTitulo; a new boleto is still
    // rendered and stored.
    bool regerar = false, enviar = false, somenteLinhaDigitavel = false;
    // listar and envio are set again for each title, for its file and its notification.
    // impressaoFinal is read once after the loop and decides whether the collected files are
    // printed.
    bool impressaoFinal = false, listar = false, envio = false;
    bool resultado = true;
    bool divergencia = false;  // a title was refused for its homologated settings
    bool avisouHomologacao = false;  // the account's homologation was told, once a run
    QStringList saida;  // the files to output at the end
};

// The billing method and the charge settings are read once here, so a change in the configuration
// is seen only by a new object. A null billing method becomes an empty string and then matches no
// method name.
TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(Session& session) : session_(session) {
    const QVariant metodo = session_.SelectValue(QStringLiteral("SELECT /*PRG# 9070*/ calculo_faturamento FROM praxo.config_praxo"));
    Metodo_Faturamento = metodo.isNull() ? QString() : metodo.toString();
    Calculo_Mora = BuscaConfig(session_, QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = BuscaConfig(session_, QStringLiteral("calculo_multa")).toString();
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

// Neither path returns to the caller, so the checks that call this need no return after it. On the
// title screens the text travels in the Error; elsewhere the user sees it at once and the Abort
// that follows carries none.
void TF_eDocImpressaoBoleto::report(const QString& mensagem) {
    if (ImpressaoBoletoPelaTelaTituloReceber) throw Error(mensagem);
    ShowError(mensagem);
    throw Abort();
}

// The parameters come from the first title's company and stay in force for the whole run; the
// later titles do not load their own.
void TF_eDocImpressaoBoleto::abreParametros(const Dataset& primeiro) {
    const QVariant empresa = primeiro.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    Dataset fin;
    session_.Select(fin, QStringLiteral("SELECT imprime_comprovante_entrega, caminho_imagens_cobrebemx FROM praxo_fin.parametros\n"
                                        " WHERE codigo_empresa = :CODIGO_EMPRESA"),
                    {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // No parameter row leaves a null value, which differs from a stored 0: the homologation check
    // later receives an empty text for null and "0" for zero.
    imprimeComprovanteEntrega_ = fin.IsEmpty() ? QVariant() : QVariant(fin.Fields(0).AsInteger());
    Dataset ven;
    session_.Select(ven, QStringLiteral("SELECT valor_minimo_boleto, taxa_adicional, desconto_abatimento_boleto\n"
                                        "  FROM praxo_ven.parametros WHERE codigo_empresa = :codigo_empresa"),
                    {{QStringLiteral("codigo_empresa"), empresa}});
    // Field 2 is the third column of the select, desconto_abatimento_boleto. A company without a
    // row counts as 0.
    descontoAbatimentoBoleto_ = ven.IsEmpty() ? 0 : ven.Fields(2).AsInteger();
    // The payee company; with the billing method "METODO_E" companies 1 and 2 bill as 3 and 4.
    int local = primeiro.FieldByName(QStringLiteral("EMPRESA_LOCAL")).AsInteger();
    // With METODO_E, local 1 becomes 3 and 2 becomes 4; a company that is already 3 stays 3.
    if (Metodo_Faturamento == QLatin1String("METODO_E") && (local == 1 || local == 2)) local += 2;
    Dataset ced;
    session_.Select(ced, QStringLiteral("SELECT razao_social AS cedente, cnpj AS cgc, endereco, cep, bairro, cidade, uf\n"
                                        "  FROM praxo_fis.empresa WHERE codigo_empresa = :EMPRESA"),
                    {{QStringLiteral("EMPRESA"), local}});
    // The list gets seven entries even when the company is not found, in the column order of the
    // select. contextoModelo reads them by position, so both must change together.
    dadosCedente_.clear();
    for (int i = 0; i < 7; ++i) dadosCedente_ << (ced.IsEmpty() ? QString() : ced.Fields(i).AsString());
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                                         const QDate& DataBase, const QString& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel) {
    Execucao run;
    run.origem = Origem;
    run.operacao = Operacao;
    run.opcaoValor = OpcaoValor;
    run.justificativa = Justificativa;
    run.regerar = regerar;
    run.enviar = Enviar;
    run.somenteLinhaDigitavel = SomenteLinhaDigitavel;
    // The result fields belong to the last run, so they are emptied before anything can throw.
    // When this method ends with an Error, the caller can still read Emitidos, Falhas and Avisos
    // for the titles already handled.
    Emitidos.clear();
    Falhas.clear();
    Avisos.clear();
    ArquivoUnido.clear();
    VDivergenciaHomologacao = false;

    // Origin "A" selects and sorts by outgoing invoice; the other origins select by title. The
    // same flag must drive both the criterion block and the sort order.
    const bool porNota = Origem == QLatin1String("A");
    Query q(session_, QStringLiteral("Q_Impressao_Boleto_Laser"));
    abreTitulos(q, porNota,
                porNota ? QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ")
                        : QStringLiteral(" ORDER BY t.sequencial_titulo_receber "),
                DataBase, OpcaoValor);
    verificaPrimeiroTitulo(q, false);
    // The merge is part of the program; the install step only keeps the callers' order.
    InstalaPDFSplitMerge(false);
    abreParametros(q);
    // Titles run one after another, and the same run object goes to each, which is how files and
    // flags add up across the batch.
    percorreTitulos(q, [&](const Dataset& t) { emiteTitulo(run, t); });

    if (run.impressaoFinal && Faturamento == 0) {
        // The print result replaces what the titles left in resultado. ArquivoUnido is filled only
        // if printing succeeded and there was at least one file, so an empty path means there is
        // no merged file to use.
        run.resultado = ImprimeBoletosGerados(session_, run.saida, Imprimir);
        if (run.resultado && !run.saida.isEmpty()) ArquivoUnido = QDir(TemporaryDir()).filePath(QStringLiteral("Merge.pdf"));
    }
    if (!Falhas.empty()) {
        QStringList linhas;
        // The title key is held as a double. Format 'f' with 0 decimals writes 1234567 as such,
        // where the default format would give 1.23457e+06.
        for (const Falha& f : Falhas)
            linhas << QStringLiteral("Título %1: %2").arg(QString::number(f.titulo, 'f', 0), f.mensagem);
        // The title screens record a single title's refusal under its own message.
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw Error(Falhas.size() == 1 ? Falhas.front().mensagem : linhas.join(u'\n'));
        // Outside the title screens a partly failed batch does not throw: the failures are shown
        // as one text, a line for each title, and the run goes on to its return value.
        ShowError(linhas.join(u'\n'));
        // After the refusal the changed settings are shown; a title screen shows them
        // itself once its batch is over.
        if (run.divergencia && ImprimeDivergenciaHomologacao) ImprimeDivergenciaHomologacao(session_);
        // False is returned here only if no title got through. With one issued and two failed, the
        // caller gets run.resultado and must look at Falhas to learn of the two.
        if (Emitidos.empty()) return false;
    }
    return run.resultado;
}

// Opens the title query with one selection criterion active and leaves it on the first row. An
// empty result ends the run through report, so the code after this call can rely on a current row.
void TF_eDocImpressaoBoleto::abreTitulos(Query& q, bool porNota, const QString& ordem, const QVariant& dataBase,
                                         int opcaoValor) {
    QString sql = SqlImpressaoBoletoLaser();
    // Both criterion blocks are switched off first and then the wanted one on, so the outcome does
    // not depend on how the SQL text was delivered.
    sql = AlternaBlocosSQL(sql, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    sql = AlternaBlocosSQL(sql, {porNota ? QStringLiteral("CRITERIO-01") : QStringLiteral("CRITERIO-00")}, true);
    q.SQL = sql + ordem;
    q.ParamByName(QStringLiteral("DATA_BASE"), dataBase);
    q.ParamByName(QStringLiteral("OPCAO_VALOR"), opcaoValor);
    q.Open();
    q.First();
    if (q.IsEmpty()) report(QString::fromUtf8(MensagemSemBoletos));
}

// Looks only at the row the query stands on. A missing bank or account there stops the whole run
// before any title is numbered, unlike a failure inside the loop, which costs one title.
void TF_eDocImpressaoBoleto::verificaPrimeiroTitulo(const Dataset& q, bool semprePrimeiro) {
    // A title a supplier authorised is checked only when the caller asks for every title.
    if (!semprePrimeiro && !q.FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).AsString().trimmed().isEmpty())
        return;
    if (q.FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull())
        report(QStringLiteral("O título referente a nota ") + q.FieldByName(QStringLiteral("NOTA_SAIDA")).AsString() +
               QStringLiteral(" não esta relacionado a nenhum banco!"));
    if (q.FieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT")).IsNull())
        report(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
}

// Runs the callback for each row and turns its exceptions into entries of Falhas, so one bad title
// does not stop the batch. The titles before it keep their boletos because each was committed on
// its own.
void TF_eDocImpressaoBoleto::percorreTitulos(Query& q, const std::function<void(const Dataset&)>& emite) {
    for (; !q.Eof(); q.Next()) {
        // Read before the try block because both handlers need the key to name the failed title.
        const double titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        try {
            emite(q);
        } catch (const Abort&) {
            // An Abort thrown by report has already been explained to the user and has no text of
            // its own, so a fixed one is recorded.
            Falhas.push_back({titulo, QStringLiteral("Operação interrompida.")});
        } catch (const std::exception& e) {
            Falhas.push_back({titulo, QString::fromUtf8(e.what())});
        }
    }
}

// Takes one title from approval check to result. An exception at any point leaves the method
// before Emitidos is filled, and percorreTitulos records the title as failed instead.
void TF_eDocImpressaoBoleto::emiteTitulo(Execucao& run, const Dataset& t) {
    const double titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    // 6a: approval.
    if (t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString() != QLatin1String("A") && !run.somenteLinhaDigitavel)
        throw Error(QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de "
                                   "Saída não autorizada!"));
    // 6b: what happens to the title's file at the end.
    if (run.origem == QLatin1String("A") && run.enviar &&
        t.FieldByName(QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO")).AsInteger() == 1) {
        // The boleto of such a title is still issued and stored below; only its place in the
        // output list and its sending are dropped.
        run.envio = false;
        run.listar = false;
    } else if (FEnviaBoletoApenasSeNaoExistir == 1) {
        // The count must be taken before the issue below, because gravaBoletoGerado inserts a row
        // and the title would then look as if it had a boleto already. With 0 rows the file is
        // listed; with 1 or more it is not, though the envio flag is still passed on.
        const bool existe = session_.SelectValue(QStringLiteral("SELECT count(1) FROM praxo_fin.titulo_receber_boleto\n"
                                                                " WHERE sequencial_titulo_receber = :SEQ_BOLETO"),
                                                 {{QStringLiteral("SEQ_BOLETO"), titulo}})
                                .toLongLong() > 0;
        run.listar = run.impressaoFinal = !existe;
        run.envio = run.enviar;
    } else {
        run.listar = run.impressaoFinal = true;
        run.envio = run.enviar;
    }
    // 6c-6d.
    V_DadosAgenciaBoleto.clear();
    V_PostoAgencia.clear();
    V_ObservacaoBoleto.clear();
    // A title with a supplier's authorisation reuses its stored boleto even if the caller asked to
    // regenerate. If nothing is stored, the !armazenado test below still leads to a new one.
    if (!t.FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).AsString().trimmed().isEmpty()) run.regerar = false;

    // The transaction spans the lock, the numbering, the stored boleto and the notification. It
    // must open before the SELECT FOR UPDATE, because the row lock lasts only as long as the
    // transaction.
    Transaction tx(session_);
    // The title is locked before its stored boleto is looked for: a run beside this one on
    // the same title waits here, then finds the boleto this run stores and reuses it.
    session_.Execute(QStringLiteral("SELECT 1 FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = :t FOR UPDATE"),
                     {{QStringLiteral("t"), titulo}});
    QString arquivo;
    QString linhaDigitavel;
    bool armazenado = false;
    bool novo = false;
    // 6e: a stored boleto is reused unless the caller regenerates.
    if (!run.regerar) {
        const QString guardado = carregarBoleto(session_, titulo);
        // Operation "N" notifies again for a boleto that is already stored; other operations just
        // pick it up.
        if (run.operacao == QLatin1String("N")) {
            if (!guardado.isEmpty()) {
                armazenado = true;
                arquivo = guardado;
                // A notification that returns false does not throw: the title still ends up in
                // Emitidos, and the failure shows in resultado.
                if (!GerarNotificacaoEnvioBoleto(titulo, QString(), run.envio)) {
                    run.impressaoFinal = false;
                    run.regerar = false;
                    run.resultado = false;
                }
            }
        } else if (!guardado.isEmpty()) {
            armazenado = true;
            arquivo = guardado;
        }
        // A reused boleto keeps the typeable line stored when it was issued.
        if (armazenado)
            linhaDigitavel = session_.SelectValue(QStringLiteral("SELECT linha_digitavel_boleto FROM praxo_fin.titulo_receber\n"
                                                                 " WHERE sequencial_titulo_receber = :SEQ"),
                                                  {{QStringLiteral("SEQ"), titulo}})
                                 .toString();
    }
    // 6f: a new boleto.
    if (run.regerar || !armazenado) {
        // 6f1-6f4: the agency, the nosso número, its range and the outside component.
        const DadosAgencia agencia = leDadosAgencia(t);
        // This must run before the context is built, because the number it returns goes into the
        // context and from there into the model.
        const QString numeroBoleto = preparaNossoNumero(t);
        // 6f5: the model.
        ContextoPreenchimento c = contextoModelo(t, run.opcaoValor, numeroBoleto, agencia);
        c.imprimeComprovanteEntrega = imprimeComprovanteEntrega_;
        QString observacaoExpandida;
        // The callback writes back into c and observacaoExpandida by reference, so both must
        // outlive PreencheModelo. The expanded text is taken straight after observacaoNoModelo,
        // while it is still the last instruction; without an observation it stays empty.
        c.observacao = [&](TbqTitulo& m) {
            if (!observacaoNoModelo(m, t, run.opcaoValor, c.observacaoValorAbatimento, c.observacaoDiasProtesto,
                                    V_ObservacaoBoleto))
                return false;
            observacaoExpandida = m.Instrucoes.last();
            return true;
        };
        TbqTitulo modelo;
        PreencheModelo(modelo, t, c);
        V_PostoAgencia = c.agencia.postoAgencia;
        V_DadosAgenciaBoleto = c.agencia.Juntos();
        // 6f6: typeable line and the eight stored lines.
        linhaDigitavel = modelo.CodigoBarra().LinhaDigitavel();
        const LinhasInstrucaoBoleto linhas = MontaLinhasInstrucao(observacaoExpandida, modelo.Instrucoes);
        // A shortened instruction is a warning, not a failure: the boleto is still issued and the
        // cut text is reported in Avisos.
        for (const QString& corte : linhas.cortes)
            Avisos << QStringLiteral("Título %1: instrução cortada para caber no boleto: \"%2\"")
                          .arg(QString::number(titulo, 'f', 0), corte);
        // 6f7: the homologated settings of the account.
        VDivergenciaHomologacao = false;
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            ValoresHomologacao v;
            v.imprimeComprovanteEntrega = imprimeComprovanteEntrega_.isNull() ? QString() : imprimeComprovanteEntrega_.toString();
            v.observacaoBoleto = V_ObservacaoBoleto;
            v.postoAgencia = V_PostoAgencia;
            v.dadosAgenciaBoleto = V_DadosAgenciaBoleto;
            v.descontoAbatimentoBoleto = QString::number(descontoAbatimentoBoleto_);
            // The validation stands to the left of && so that it runs for each title. With the
            // operands swapped, it would be skipped for every title after the first warning.
            if (validaHomologacaoBoleto(session_, t, v) && !run.avisouHomologacao) {
                run.avisouHomologacao = true;
                ShowWarning(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
            }
            if (existeDivergenciaHomologacao(session_, titulo)) {
                // The number and the divergence rows stay for the report; nothing is rendered.
                VDivergenciaHomologacao = true;
                run.divergencia = true;
                // The commit has to come before the throw; leaving by exception with the
                // transaction uncommitted would not keep the number and the divergence rows.
                tx.Commit();
                throw Error(QString::fromUtf8(MensagemChaveInvalida));
            }
        }
        // 6f8: render, store, notify.
        QStringList mensagens;
        arquivo = GerarPDF(modelo, QStringLiteral("X"), run.origem, mensagens);
        // The PDF lies on disk, outside the database transaction, so a failed store or
        // notification has to remove it by hand. Rethrowing unchanged lets percorreTitulos record
        // the original message.
        try {
            gravaBoletoGerado(t, arquivo, run.origem, run.justificativa, linhaDigitavel, linhas.linhas, mensagens,
                              modelo.LocalPagamento);
            run.resultado = true;
            // For origin "A" the notification gets an empty file name, and for other origins the
            // path of the file just rendered.
            const bool notificado = run.origem == QLatin1String("A")
                                        ? GerarNotificacaoEnvioBoleto(titulo, QString(), run.envio)
                                        : GerarNotificacaoEnvioBoleto(titulo, arquivo, run.envio);
            if (!notificado) {
                run.impressaoFinal = false;
                run.resultado = false;
            }
        } catch (...) {
            QFile::remove(arquivo);
            throw;
        }
        novo = true;
    }
    tx.Commit();
    // 6g.
    if (run.listar) run.saida << arquivo;
    // Recorded only after the commit, so an entry here stands for a title whose database work is
    // complete. The last value tells a new boleto from a reused one.
    Emitidos.push_back({titulo, arquivo, linhaDigitavel, novo});
}

// Joins the agency of the default account and that of the correspondent account into one row. Each
// half of the union leaves the other's columns null, and max skips nulls: (1234, null) and (null,
// 5678) give (1234, 5678). posto_agencia comes from both halves, so there the greater value wins.
// A null correspondent account matches no row and leaves its columns null.
DadosAgencia TF_eDocImpressaoBoleto::leDadosAgencia(const Dataset& t) {
    Dataset agencia;
    session_.Select(agencia,
                    QStringLiteral("SELECT max(codigo_agencia_default) AS codigo_agencia_default, max(digito_agencia_default) AS digito_agencia_default,\n"
                                   "       max(codigo_agencia_correspondente) AS codigo_agencia_correspondente,\n"
                                   "       max(digito_agencia_correspondente) AS digito_agencia_correspondente,\n"
                                   "       max(numero_conta_correspondente) AS numero_conta_correspondente,\n"
                                   "       max(digito_conta_correspondente) AS digito_conta_correspondente, max(posto_agencia) AS posto_agencia\n"
                                   "  FROM (SELECT a.codigo_agencia AS codigo_agencia_default, a.digito AS digito_agencia_default,\n"
                                   "               NULL AS codigo_agencia_correspondente, NULL AS digito_agencia_correspondente,\n"
                                   "               NULL AS numero_conta_correspondente, NULL AS digito_conta_correspondente, c.posto_agencia\n"
                                   "          FROM praxo_fin.conta_corrente c JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia\n"
                                   "         WHERE c.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE\n"
                                   "        UNION ALL\n"
                                   "        SELECT NULL, NULL, a.codigo_agencia, a.digito, CAST(c.numero_conta AS varchar), c.digito, c.posto_agencia\n"
                                   "          FROM praxo_fin.conta_corrente c JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia\n"
                                   "         WHERE c.sequencial_conta_corrente = :SEQ_CONTA_CORRESPONDENTE) x"),
                    {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value()},
                     {QStringLiteral("SEQ_CONTA_CORRESPONDENTE"), t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value()}});
    if (agencia.IsEmpty()) return {};
    // The values are passed by position, so the column order of the select must match the field
    // order of DadosAgencia.
    return {agencia.Fields(0).AsString(), agencia.Fields(1).AsString(), agencia.Fields(2).AsString(),
            agencia.Fields(3).AsString(), agencia.Fields(4).AsString(), agencia.Fields(5).AsString(),
            agencia.Fields(6).AsString()};
}

// Has the database assign the title's number, checks the number range and returns the number as
// text. The caller must hold the title's lock, since the procedure works on that title.
QString TF_eDocImpressaoBoleto::preparaNossoNumero(const Dataset& t) {
    const double titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    // 6f2: the nosso número.
    session_.Execute(QStringLiteral("CALL pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber)"),
                     {{QStringLiteral("p_sequencial_titulo_receber"), titulo}});
    // The number is read back from the table because the row in t was fetched before the procedure
    // ran.
    const QVariant numero = session_.SelectValue(
        QStringLiteral("SELECT numero_titulo_banco FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = :t"),
        {{QStringLiteral("t"), titulo}});
    // 6f3: the range of the bank (or of the correspondent bank) and account.
    const QVariant bancoCorrespondente = t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value();
    // Bank and account switch together: with a correspondent bank, its range is checked on the
    // correspondent account, otherwise the title's bank with the default account.
    const VerificacaoFaixa faixa =
        bancoCorrespondente.isNull()
            ? VerificaFaixa(session_, t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(),
                            t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value())
            : VerificaFaixa(session_, bancoCorrespondente, t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value());
    // A range check that fails to run only adds a warning, and the title is still issued with its
    // number.
    if (faixa.resultado == ResultadoFaixa::Falhou)
        Avisos << QStringLiteral("Título %1: a faixa de nosso-número não pôde ser verificada: %2")
                      .arg(QString::number(titulo, 'f', 0), faixa.erro);
    // 6f4: accounts of the outside component.
    if (t.FieldByName(QStringLiteral("UTILIZA_COBREBEMX")).AsInteger() == 1) ImprimeBoletoCobreBemX();
    return numero.isNull() ? QString() : numero.toString();
}

// Gathers what the run and the title already know, without touching the database. emiteTitulo
// still has to add the delivery receipt setting and the observation callback before the context is
// complete.
ContextoPreenchimento TF_eDocImpressaoBoleto::contextoModelo(const Dataset& t, int opcaoValor, const QString& numeroBoleto,
                                                             const DadosAgencia& agencia) const {
    ContextoPreenchimento c;
    c.cedente = {dadosCedente_.value(0), dadosCedente_.value(1), dadosCedente_.value(2), dadosCedente_.value(3),
                 dadosCedente_.value(4), dadosCedente_.value(5), dadosCedente_.value(6)};
    c.agencia = agencia;
    c.metodoFaturamento = Metodo_Faturamento;
    c.calculoMora = Calculo_Mora;
    c.opcaoValor = opcaoValor;
    c.numeroBoletoTitulo = numeroBoleto;
    c.bancoCorrespondente = t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value();
    c.descontoAbatimentoBoleto = descontoAbatimentoBoleto_;
    c.agora = LocalNow();
    return c;
}

// Adds the bank's observation to the model's instructions. It returns false without adding
// anything if none is registered, and the two number outputs are then left as they were.
bool TF_eDocImpressaoBoleto::observacaoNoModelo(TbqTitulo& m, const Dataset& t, int opcaoValor, int& valorAbatimento,
                                                int& diasProtesto, QString& textoBruto) {
    const QString correspondente = m.Cedente.ContaBancaria.BancoCorrespondente;
    const int banco = correspondente.isEmpty() ? t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger()
                                               : correspondente.toInt();
    const ObservacaoBanco o =
        LeObservacaoBanco(session_, banco, t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsLargeInt());
    // The raw text is handed out before its variables are expanded: the homologation check gets
    // this form, while the boleto carries the expanded one.
    textoBruto = o.texto;
    if (!o.existe) return false;
    // A blank instruction goes before the observation, except with correspondent "320". The
    // observation itself must stay the last entry, because the caller reads it with last().
    if (correspondente != QLatin1String("320")) m.Instrucoes << QStringLiteral("  ");
    m.GeraObsevacaoPadraoVariaveis = o.gerarObsPadraoVariaveis;
    MarcasObservacao marcas;
    m.Instrucoes << ExpandeObservacao(session_, t, o.texto, o.gerarObsPadraoVariaveis, opcaoValor, marcas);
    valorAbatimento = marcas.observacaoValorAbatimento;
    diasProtesto = marcas.observacaoDiasProtesto;
    return true;
}

// Stores the rendered PDF with its lines, either on the PEFIN item or as a new boleto row of the
// title. It does not commit; that is left to emiteTitulo, so a failure here undoes the title's
// database work as a whole.
void TF_eDocImpressaoBoleto::gravaBoletoGerado(const Dataset& t, const QString& arquivo, const QString& origem,
                                               const QString& justificativa, const QString& linhaDigitavel,
                                               const QStringList& linhas,
                                               const QStringList& mensagens, const QString& localPagamento) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("O boleto %1 não pôde ser lido.").arg(arquivo));
    const QByteArray bytes = f.readAll();
    const QString nome = QFileInfo(arquivo).fileName();
    // A Serasa PEFIN item keeps its boleto on its own row: no boleto row and no typeable
    // line on the (temporary) title it was issued on.
    if (ID_SERASA_PEFIN_ITEM != 0) {
        Params item{{QStringLiteral("item"), qint64(ID_SERASA_PEFIN_ITEM)},
                    {QStringLiteral("nome"), nome},
                    {QStringLiteral("boleto"), bytes},
                    {QStringLiteral("linha"), linhaDigitavel},
                    {QStringLiteral("local"), localPagamento.left(70)}};
        // Binds l1 to l8 in each case. value(i) gives an empty string past the end, so with three
        // lines l4 to l8 are stored empty.
        for (int i = 0; i < 8; ++i) item.Set(QStringLiteral("l%1").arg(i + 1), linhas.value(i));
        session_.Execute(QStringLiteral("UPDATE praxo_fin.serasa_pefin_item SET boleto_impresso = :boleto, nome_arquivo = :nome,\n"
                                        "  linha_digitavel = :linha, linha_instrucao_1 = :l1, linha_instrucao_2 = :l2,\n"
                                        "  linha_instrucao_3 = :l3, linha_instrucao_4 = :l4, linha_instrucao_5 = :l5,\n"
                                        "  linha_instrucao_6 = :l6, linha_instrucao_7 = :l7, linha_instrucao_8 = :l8,\n"
                                        "  local_pagamento = :local\n"
                                        " WHERE id_serasa_pefin_item = :item"),
                         item);
        return;
    }
    Params p{{QStringLiteral("titulo"), t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value()},
             {QStringLiteral("nome"), nome},
             {QStringLiteral("boleto"), bytes},
             {QStringLiteral("usuario"), UsuarioBanco(session_)},
             {QStringLiteral("origem"), origem},
             {QStringLiteral("valor"), t.FieldByName(QStringLiteral("VALOR")).Value()},
             {QStringLiteral("mensagem"), mensagens.join(u'\n')},
             {QStringLiteral("justificativa"), justificativa}};
    for (int i = 0; i < 8; ++i) p.Set(QStringLiteral("l%1").arg(i + 1), linhas.value(i));
    // Each issue adds a row and leaves the earlier ones, so a regenerated title keeps its previous
    // boletos.
    session_.Execute(QStringLiteral("INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto,\n"
                                    "  sequencial_titulo_receber, nome_arquivo, boleto_impresso, usuario_criacao, data_criacao,\n"
                                    "  origem, valor_boleto, linha_instrucao_1, linha_instrucao_2, linha_instrucao_3,\n"
                                    "  linha_instrucao_4, linha_instrucao_5, linha_instrucao_6, linha_instrucao_7,\n"
                                    "  linha_instrucao_8, mensagem_completa, justificativa)\n"
                                    "VALUES (nextval('praxo_fin.sq_titulo_receber_boleto'), :titulo, :nome, :boleto, :usuario,\n"
                                    "  localtimestamp, :origem, :valor, :l1, :l2, :l3, :l4, :l5, :l6, :l7, :l8, :mensagem, :justificativa)"),
                     p);
    // The title itself holds one typeable line, that of the latest issue. emiteTitulo reads it
    // from here when it reuses a stored boleto.
    session_.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET linha_digitavel_boleto = :linha\n"
                                    " WHERE sequencial_titulo_receber = :titulo"),
                     {{QStringLiteral("linha"), linhaDigitavel},
                      {QStringLiteral("titulo"), t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value()}});
}

// Entry point for issuing by invoice, with today as base date and no regeneration. opVisualizar
// maps to "I", which fetches a stored boleto without notifying again; the other operations map to
// "N", which does notify.
bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool Enviar, bool SomenteLinhaDigitavel) {
    return GerarBoleto(QStringLiteral("A"), operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N"), 0,
                       LocalNow().date(), QString(), false, Enviar, SomenteLinhaDigitavel);
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    // The boleto:: prefix is needed: inside the class the bare name would find this method, which
    // hides the free function of the same name.
    return boleto::ImprimeBoletoGerado(session_, SequencialTitulo, Visualizar);
}

} // namespace praxo::boleto
