// The checks a payment instruction of a payable title passes before it is written, whichever
// screen saves it: the title editor's instruction tab and the host's modality command.
#include "InstructionSave.h"

#include "ModalityRowRules.h"
#include "RowQuery.h"

#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payments/files/TaxNumbers.h"
#include "routines/text/CheckDigits.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dataset.h"
#include "platform/DatasetHelpers.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QWidget>

#include <cmath>

namespace praxo {
namespace {

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// A field the dataset does not have reads as empty text, like a blank one, so rows of different
// queries can be checked by the same code.
QString textoDe(const Dataset& d, const char* field) {
    const Field* f = d.FindField(QLatin1String(field));
    return f ? f->AsString().trimmed() : QString();
}

// Empty or non-numeric text gives 0, which the checks below treat as "not filled in".
int numeroDe(const Dataset& d, const char* field) { return textoDe(d, field).toInt(); }

// Both ends of a range count, so {16, 18} covers 16, 17 and 18, and {11, 11} a single value.
bool entre(int v, std::initializer_list<std::pair<int, int>> faixas) {
    for (const auto& [de, ate] : faixas)
        if (v >= de && v <= ate)
            return true;
    return false;
}

// Whether the paying bank checks the payee's tax number for this row.
bool verificaFavorecido(const Dataset& d) {
    const int modalidade = numeroDe(d, "MODALIDADE_PAGAMENTO");
    switch (numeroDe(d, "CODIGO_BANCO_MODALIDADE")) {
    case 237: return true;
    case 399: return numeroDe(d, "FINALIDADE_DOC") != 22;
    // From here on the ranges list the modalities that are exempt: for bank 1, modality 17 falls
    // in {16, 18} and is not checked, while 20 is.
    case 1: return !entre(modalidade, {{11, 11}, {16, 18}, {21, 24}});
    case 275: return !entre(modalidade, {{16, 18}, {22, 27}});
    case 409: return !entre(modalidade, {{5, 7}});
    case 341: return !entre(modalidade, {{16, 19}, {22, 22}, {25, 25}, {27, 28}});
    default: return false;
    }
}

} // namespace

// One pass over the title's rows gives the three sums. EXISTS tests each row once, so several
// payments or return items on a row do not multiply its value. Rows of 100, 50 (rejected) and 30
// (paid) give total 130, baixada 30 and linhas 3, as rejected rows still count as rows.
TotaisInstrucoes TotaisDasInstrucoes(Session& session, const QVariant& titulo) {
    const QVariantList r = LinhaUnica(
        session,
        QStringLiteral(
            "SELECT coalesce(sum(m.valor), 0) - coalesce(sum(m.valor) FILTER (WHERE EXISTS (SELECT 1\n"
            "         FROM praxo_fin.item_pagamento_eletronico i\n"
            "        WHERE i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade AND i.retorno = 'R')), 0) AS total,\n"
            "       coalesce(sum(m.valor) FILTER (WHERE EXISTS (SELECT 1 FROM praxo_fin.pagamento_titulo p\n"
            "        WHERE p.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade)), 0) AS baixada,\n"
            "       count(*) AS linhas\n"
            "  FROM praxo_fin.titulo_pagar_modalidade m WHERE m.sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), titulo}});
    return r.size() < 3 ? TotaisInstrucoes{} : TotaisInstrucoes{r[0].toDouble(), r[1].toDouble(), r[2].toInt()};
}

// The LEFT JOIN keeps the title when the function returns no values, which then read as 0, and max
// folds several value rows into one.
TituloDaInstrucao TituloDaInstrucaoGravado(Session& session, qint64 titulo) {
    const QVariantList r = LinhaUnica(
        session,
        QStringLiteral("SELECT t.valor, max(v.valor_aberto) AS aberto, max(v.valor_atualizado) AS atualizado\n"
                       "  FROM praxo_fin.titulo_pagar t\n"
                       "  LEFT JOIN LATERAL pkg_titulo_pagar.valores_titulo(t.sequencial_titulo_pagar, current_date) v ON true\n"
                       " WHERE t.sequencial_titulo_pagar = :t GROUP BY t.valor"),
        {{QStringLiteral("t"), titulo}});
    if (r.size() < 3)
        throw Error(QStringLiteral("Título a pagar %1 não encontrado.").arg(titulo));
    // The title's net value is its updated value, as the title list shows it.
    return {titulo, r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[2].toDouble()};
}

// Runs in a fixed order: payee's tax number, form's boleto fields, total against the net value,
// the modality rules, then the values filled in for the row. Each refusal leaves through an
// exception, so a later step can rely on the earlier checks having passed.
void VerificaInstrucaoAntesDeGravar(Session& session, Dataset& d, const TituloDaInstrucao& titulo,
                                    TF_Titulo_Pagar_Detalhe_Modalidade* form) {
    // Does not return: after the box is closed it throws Abort, which stops the post. The focus
    // moves first, and just to a widget that can take it.
    auto recusa = [form](MessageKind kind, const QString& message, const char* foco = nullptr) {
        Dialogs().Message(kind, CaptionFor(kind), message, mbOK, mbOK);
        if (form && foco)
            if (QWidget* w = form->findChild<QWidget*>(QLatin1String(foco)); w && w->isEnabled() && w->isVisible())
                w->setFocus();
        throw Abort();
    };
    // For fields the row must have, since the lookup's result is used without a test; optional
    // fields go through textoDe or their own test. The cast is needed because the lookup gives a
    // const field.
    auto campo = [&d](const char* name) -> Field& { return const_cast<Field&>(*d.FindField(QLatin1String(name))); };

    // The payee's tax number, where the paying bank checks it and the setting asks for it.
    auto verificaDocumento = [&] {
        // Skipped when the setting is not 1 or when both payee name and tax number are blank. A
        // name without a number goes on and is refused below.
        if (BuscaConfig(session, QStringLiteral("validar_cnpj_cpf")).toInt() != 1 ||
            (textoDe(d, "RAZAO_SOCIAL_FAVORECIDO").isEmpty() && textoDe(d, "CNPJ_CPF_FAVORECIDO").isEmpty()))
            return;
        const QString documento = textoDe(d, "CNPJ_CPF_FAVORECIDO");
        // Person type J is checked as a CNPJ; a blank or other type is checked as a CPF.
        if (textoDe(d, "TIPO_PESSOA_FAVORECIDO") == QLatin1String("J")) {
            if (documento.isEmpty() || !pagamento::CnpjValido(documento))
                recusa(MessageKind::Error, QStringLiteral("CNPJ do Favorecido inválido !"));
        } else if (documento.isEmpty() || !pagamento::CpfValido(documento)) {
            recusa(MessageKind::Error, QStringLiteral("CPF do Favorecido inválido !"));
        }
    };
    if (verificaFavorecido(d))
        verificaDocumento();
    // Comes before the row's boleto fields are read, so the rules below see what the form leaves
    // in them.
    if (form)
        form->SetaValorCampoBoleto(true);

    // What all the title's rows would pay may not pass its net value.
    const TotaisInstrucoes t = TotaisDasInstrucoes(session, titulo.chave);
    const double valor = campo("VALOR").AsFloat();
    // The stored sum already holds an edited row at its old value, so that is taken out before the
    // new one is added; a new row is simply added. With 700 stored, 200 of it this row, and
    // nothing settled, a change to 500 gives 700 - 200 + 500 = 1000. Settled rows are left out of
    // the sum.
    const double total = d.State() == DatasetState::Insert ? valor + (t.total - t.baixada)
                                                           : (t.total - t.baixada) - campo("VALOR").OldValue().toDouble() + valor;
    if (centavos(total) > centavos(titulo.liquido))
        recusa(MessageKind::Warning, QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), "DBEdit1");

    // The rules work on this copy. What they change in it reaches the dataset through the explicit
    // writes further down, so a new normalisation needs its own write there.
    LinhaModalidade linha;
    linha.bancoModalidade = numeroDe(d, "CODIGO_BANCO_MODALIDADE");
    linha.modalidade = textoDe(d, "MODALIDADE_PAGAMENTO");
    linha.tipoChave = textoDe(d, "TIPO_CHAVE");
    linha.chavePix = textoDe(d, "CHAVE_PIX");
    linha.finalidadeDoc = textoDe(d, "FINALIDADE_DOC");
    linha.tipoConta = textoDe(d, "TIPO_CONTA");
    linha.pixQrcode = textoDe(d, "PIX_QRCODE");
    // The payee's bank is read from CODIGO_BANCO_FORNECEDOR; CODIGO_BANCO is a separate field,
    // filled in further down when it is 0.
    linha.bancoFavorecido = numeroDe(d, "CODIGO_BANCO_FORNECEDOR");
    linha.valorDocumento = campo("VALOR_DOCUMENTO").AsFloat();
    linha.codigoBarra = textoDe(d, "CODIGO_BARRA_BOLETO");
    linha.vencimentoBoleto = campo("DATA_VENCIMENTO_BOLETO").Value().toDate();
    linha.pagamentoBoleto = campo("DATA_PAGAMENTO_BOLETO").Value().toDate();
    // The layout set on the form wins; without a form, or with none set there, the row's own
    // column decides.
    const QString leiaute = form && !form->leiaute_pagfor.isEmpty() ? form->leiaute_pagfor : textoDe(d, "LEIAUTE_PAGFOR");
    linha.cnab240 = leiaute == QLatin1String("CNAB 240");
    const ValoresTitulo valores{titulo.valor, titulo.aberto, titulo.atualizado};
    // Kept from before the call so that a field is written back just when the rules changed it.
    const QString tipoConta = linha.tipoConta;
    const QString codigoBarra = linha.codigoBarra;
    const std::optional<RecusaModalidade> recusada = ValidaLinhaModalidade(linha, valores);
    // The rules' normalisations reach the row even when it is refused, as the user sees them.
    if (linha.tipoConta != tipoConta)
        campo("TIPO_CONTA").SetValue(linha.tipoConta);
    // Clearing is enough here, because the one change the rules make to the barcode is to empty
    // it.
    if (linha.codigoBarra != codigoBarra)
        campo("CODIGO_BARRA_BOLETO").Clear();
    if (recusada) {
        // The refusal is recognised by its wording, so changing "linha digitável" in the rule's
        // message also loses the focus on DBComboBox1.
        const bool valorBoleto = recusada->message.contains(QStringLiteral("linha digitável"));
        recusa(recusada->kind, recusada->message, valorBoleto ? "DBComboBox1" : nullptr);
    }
    // A Bradesco credit to another bank's account (31): the digits are worked out, never typed.
    if (linha.bancoFavorecido == 237 && linha.modalidade == QLatin1String("31")) {
        // The bank tested above is the copy's, which the rules may have filled with the paying
        // bank when the row had none. An account with "." or "-" is refused before the check
        // digits are worked out from it.
        const QString conta = textoDe(d, "CONTA_CORRENTE_FORNECEDOR");
        if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
            recusa(MessageKind::Warning, QStringLiteral("Atenção! A Conta Corrente informada(") + conta +
                                             QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"));
        campo("DIGITO_AGENCIA_FORNECEDOR").SetValue(DigitoVerificador7(textoDe(d, "CODIGO_AGENCIA_FORNECEDOR")));
        campo("DIGITO_CONTA_FORNECEDOR").SetValue(DigitoVerificador7(conta));
    }
    if (((linha.bancoModalidade == 237 && linha.cnab240) || linha.bancoModalidade == 756) && numeroDe(d, "CODIGO_BANCO") == 0)
        campo("CODIGO_BANCO").SetValue(linha.bancoModalidade);
    // Sicoob: the payee is checked, and only its social-security payments keep their tax fields.
    if (linha.bancoModalidade == 756) {
        // Bank 756 is not among the banks tested at the start, so its payee is checked here, after
        // the other rules have passed.
        verificaDocumento();
        if (linha.modalidade != QLatin1String("16"))
            for (const char* tributo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                if (Field* f = const_cast<Field*>(d.FindField(QLatin1String(tributo))); f && !f->IsNull())
                    f->Clear();
    }
}

} // namespace praxo
