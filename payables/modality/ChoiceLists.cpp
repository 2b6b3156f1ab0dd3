/*
 * Turns a static table of controls into ChoiceList values and answers lookups by control name and
 * stored code. The item lists come first, kRows then ties each control, column and page to one of
 * them by pointer, and FixedChoices expands that table once, on first use. ChoiceOf searches the
 * expanded list, and ChoiceCaption searches the items of the choice that ChoiceOf finds. Codes are
 * compared as text, so "1" and "01" are different values, and a code has a meaning only together
 * with its control's list.
 */
#include "ChoiceLists.h"

#include <QMap>

namespace praxo::modality {
namespace {

using Items = QList<QPair<QString, QString>>;

// The item lists, each shared by the controls that show it.
const Items kPessoa = {{"F", "Física"}, {"J", "Jurídica"}};
// Same codes as kPessoa; only the caption of "F" differs, by a trailing blank. A stored "F" or "J"
// therefore reads alike on pages using either list, but code comparing captions must allow for the
// blank.
const Items kPessoaBlank = {{"F", "Física "}, {"J", "Jurídica"}};
// One-digit codes. TabSheet_doc and the Pix pages put "01" into the same TIPO_CONTA column, and a
// row holding that value matches no item here.
const Items kConta12 = {{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}};
// The number inside a caption is display text; what the row stores is the first member of the
// pair. kDocumentoSafra fills the same column with letter codes, so "01" has no caption there.
const Items kDocumento = {{"01", "01- Nota Fiscal / Fatura"}, {"02", "02 - Fatura"}, {"03", "03 - Nota Fiscal"},
                          {"04", "04 - Duplicata"}, {"05", "05 - Outros"}};
// Codes carry no leading zero: "3" here stands beside "03" in kServicoBradesco for the same
// column. Padding does not convert one list to the other, since "13" is "Pensão Alimentícia" here
// and "Outros" there.
const Items kFinalidadeDocFull = {
    {"1", "Crédito em Conta Corrente"}, {"2", "Pagamento de Aluguel/Condomínios"}, {"3", "Pagamento de Duplicatas/Títulos"},
    {"4", "Pagamento de Dividendos"}, {"5", "Pagamento de Mensalidades Escolares"}, {"6", "Pagamento de Salários"},
    {"7", "Pagamento de Fornec/Honor."}, {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
    {"9", "Repasse Arrec./Pagto Tributos"}, {"10", "Transferência Internac. em Reais"}, {"11", "DOC/TED para Poupança"},
    {"12", "DOC/TED para Depósito Judicial"}, {"13", "Pensão Alimentícia"}, {"14", "Restituição de Imposto de Renda"},
    {"99", "Outros"}};
// Stands on the same page and column as the full list, so two controls on TabSheet_doc edit one
// value. A stored "12" has a caption in both; a stored "3" has one only in the full list.
const Items kFinalidadeDocShort = {{"1", "Crédito em Conta Corrente"}, {"12", "DOC para Depósito Judicial"}};
const Items kCampoLivre = {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}};
// Each joint account's code is the individual one plus ten, as "02" and "12" for savings. In
// kContaPix "02" is a payment account and savings is "03", so a code must be read with its own
// page's list.
const Items kContaDoc = {{"01", "Conta Corrente Individual"}, {"02", "Conta Poupança Individual"},
                         {"03", "Cota Depósito judicial/Dep. consignação Individual"}, {"11", "Conta Corrente Conjunta"},
                         {"12", "Conta Poupança Conjunta"}, {"13", "Conta depósito judicial/Dep. consignação conjunta"}};
// Item order is screen order, not code order: "30" to "39" come after "95". FixedChoices copies
// the order as it stands, so sorting this list would rearrange the control.
const Items kServicoHsbc = {
    {"10", "Pagamento de Dividendos"}, {"20", "Pagamento de Fornecedores"}, {"22", "Paramento de Tributos de Impostos"},
    {"34", "Pagamento de Empréstimos"}, {"36", "Pagamento de Comissões"}, {"40", "Pagamento de Lojistas "},
    {"60", "Pagamento Despesas Viajante em Trânsito"}, {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
    {"62", "Reembolso de Despesas"}, {"70", "Reembolso Autorizado"},
    {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"}, {"91", "Pagamento Assistência Médica/Odontológica"},
    {"92", "Pagamento PIS/PASEP"}, {"95", "Pagamento da Guia da Previdência Social"}, {"30", "Pagamento Salário"},
    {"31", "Pagamento Adiantamento Salário"}, {"32", "Pagamento Décimo Terceiro"}, {"33", "Pagamento de Férias"},
    {"39", "Pagamento Aposentadoria/Outras"}};
// The codes are text and the leading zero of "018" must survive. The same column holds other codes
// for DOC elsewhere: "700" here, "5" in kCamaraUnb and "01" in kCamaraSafra.
const Items kCamaraDocTed = {{"700", "DOC"}, {"018", "TED"}};
const Items kServicoBB = {
    {"20", "Pagamento Fornecedor"}, {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"},
    {"60", "Pagamento Despesas Viajante em Trânsito"}, {"70", "Pagamento Autorizado"}, {"75", "Pagamento Credenciados"},
    {"80", "Pagto Representantes/Vendedores Autorizados"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamento Diversos"},
    {"22", "Pagamento de Contas, Tributos e Impostos"}};
// Serves tax pages as well as duplicate pages, so an edit here reaches six controls, from
// TabDupBancariaBB to TabTributoSantander.
const Items kServicoDup = {{"14", "Consulta de Tributos a pagar"}, {"22", "Pagamento de Contas, Tributos e Impostos"},
                           {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}};
// Here "1" is CNPJ and "2" is CPF; kContribuinteCnpj2 has the two the other way round. Which list
// a page uses decides what its stored digit means, so the lists cannot be merged.
const Items kContribuinteCnpj1 = {{"1", "CNPJ"}, {"2", "CPF"}, {"3", "NIT / PIS / PASEP"}, {"4", "CEI"},
                                  {"6", "NB"}, {"7", "Nº do Título"}, {"8", "DEBCAD"}, {"9", "REFERÊNCIA"}};
// Only the first two codes differ from kContribuinteCnpj1. One bank may use both lists: "1"
// entered on TabIpvaItau means CNPJ, while the same "1" on TabTributoItau means CPF.
const Items kContribuinteCnpj2 = {{"2", "CNPJ"}, {"1", "CPF"}, {"3", "NIT / PIS / PASEP"}, {"4", "CEI"},
                                  {"6", "NB"}, {"7", "Nº do Título"}, {"8", "DEBCAD"}, {"9", "REFERÊNCIA"}};
const Items kServicoReal = {
    {"03", "Bloqueto Eletrônico"}, {"10", "Pagamento Dividendos"}, {"14", "Consulta de Tributos a pagar"},
    {"20", "Pagamento Fornecedor"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"29", "Alegação do Sacado"},
    {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"}, {"60", "Pagamento Despesas Viajante em Trânsito"},
    {"70", "Pagamento Autorizado"}, {"75", "Pagamento Credenciados"}, {"80", "Pagamento Representantes/Vendedores Autorizados"},
    {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}};
// "1" and "2" are the single payments, so an instalment's code is its number plus two: "Parcela Nº
// 1" is stored as "3" and "Parcela Nº 6" as "8".
const Items kParcelaIpva = {{"1", "Parcela Única com Desconto"}, {"2", "Parcela Única sem Desconto"}, {"3", "Parcela Nº 1"},
                            {"4", "Parcela Nº 2"}, {"5", "Parcela Nº 3"}, {"6", "Parcela Nº 4"}, {"7", "Parcela Nº 5"},
                            {"8", "Parcela Nº 6"}};
const Items kCamaraUnb = {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}};
const Items kServicoUnb = {{"1", "Pagamento Salários"}, {"2", "Pagamento de Fornecedores"}, {"3", "Pagamento de Terceiros"},
                           {"4", "Seviços"}, {"7", "Ordem de Pagamento"}, {"8", "Cheque Administrativo"}};
// Shared by the credit page TabCreditoCCItau and the Pix page tbPIX, both of which edit
// FINALIDADE_DOC.
const Items kServicoItau = {{"10", "Dividendos"}, {"15", "Debêntures "}, {"20", "Fornecedores"}, {"22", "Tributos"},
                            {"30", "Salários"}, {"40", "Fundos De Investimentos"}, {"50", "Sinistros De Seguros"},
                            {"60", "Despesas Viajante Em Trânsito"}, {"80", "Representantes Autorizados"},
                            {"90", "Benefícios"}, {"98", "Diversos"}};
// Also the list of TabDupBancariaBradesco, so a change made for one bank's page shows on the
// other's.
const Items kServicoDupItau = {{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}};
const Items kServicoTributo = {{"22", "Pagamento de Tributos"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}};
// Must stay below kParcelaIpva: objects in one file are initialised from top to bottom, and the
// sum copies that list's items at that moment. "0" is put in front and the instalment codes keep
// their meaning.
const Items kParcelaDpvat = Items{{"0", "Pagamento de DPVAT"}} + kParcelaIpva;
const Items kContaPix = {{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}};
const Items kChavePix = {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}};
// The captions equal those of kConta12, but the stored codes are letters. The "1" in the caption
// is not a code: looking up "1" for cxDBRadioGroup21 gives an empty caption.
const Items kContaSantander = {{"CC", "1 - Conta Corrente"}, {"PP", "2 - Poupança"}};
const Items kCamaraSantander = {{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}};
// Has the codes of kServicoReal except "30", so a row carrying the salary code shows no item on
// the pages using this list. Both the credit and the duplicate page use it.
const Items kServicoSantander = {
    {"03", "Bloqueto Eletrônico"}, {"10", "Pagamento Dividendos"}, {"14", "Consulta de Tributos a Pagar"},
    {"20", "Pagamento Fornecedor"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"29", "Alegação do Sacado"},
    {"50", "Pagamento Sinistros Segurados"}, {"60", "Pagamento Despesas Viajante em Trânsito"}, {"70", "Pagamento Autorizado"},
    {"75", "Pagamento Credenciados"}, {"80", "Pagamento Representantes/Vendedores "}, {"90", "Pagamento Benefícios"},
    {"98", "Pagamentos Diversos"}};
// Two-digit codes, with "01" being the value ChooseBradescoCnab240Entry gives a new row. The Pix
// pages TabPix and tabSofisaPIX use this list too, so it is not confined to the credit page.
const Items kServicoBradesco = {
    {"01", " Crédito em Conta"}, {"02", "Pagamento de Aluguel/Condomínio"}, {"03", "Pagamento de Duplicata/Títulos"},
    {"04", "Pagamento de Dividendos"}, {"05", "Pagamento de Mensalidade Escolar"}, {"06", "Pagamento de Salários"},
    {"07", "Pagamento a Fornecedores"}, {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
    {"09", "Repasse de Arrecadação/Pagamento de Tributos"}, {"10", "Transferência Internacional em Real"},
    {"11", "DOC para Poupança"}, {"12", "DOC para Depósito Judicial"}, {"13", "Outros"}, {"16", "Pagamento de bolsa auxílio"},
    {"17", "Remuneração à cooperado"}, {"18", "Pagamento de honorários"},
    {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}};
const Items kIndicativo = {{"01", "Débito em Conta Corrente"}, {"02", "Débito Empréstimo/Financiamento"},
                           {"03", "Débito Cartão de Crédito"}};
const Items kCamaraBanrisul = {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}};
// Built from kChavePix, which must be defined above it. An item added there appears here as well,
// before "05", which belongs to this list alone.
const Items kChaveBanrisul = kChavePix + Items{{"05", "Dados Bancários"}};
const Items kCamaraSafra = {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}};
// Goes into INDICATIVO_FORMA_PAGAMENTO, the column kIndicativo fills on other pages: "01" is
// "Inclusão" here and a current-account debit there. That is why the rows using this list bring
// their own caption.
const Items kOcorrenciaSafra = {{"01", "Inclusão"}, {"02", "Alteração"}, {"03", "Exclusão"},
                                {"04", "Autorização"}, {"05", "Bloqueio"}, {"06", "Desbloqueio"}};
const Items kDocumentoSafra = {{"DUP", "Duplicata"}, {"NF", "Nota Fiscal"}, {"REC", "Recibo"}, {"NFF", "NFF"},
                               {"BLQ", "Bloqueto"}, {"OUT", "Outros"}, {"NP", "Nota Promissória"}};

// One line of kRows. It holds only pointers, to string literals and to the item lists above, so
// controls can share a list without copying it until FixedChoices runs.
struct Row {
    const char* control;
    const char* column;
    const char* page;
    const Items* items;
    // Read as UTF-8, so it may carry accents; control, column and page are read as Latin-1 and
    // should stay plain ASCII.
    const char* caption = nullptr;  // when not the column's usual one
};

// The usual caption of each column a choice edits.
QString columnCaption(const char* column) {
    // Each column used in kRows has an entry here. A new column needs one too, or a caption in its
    // row, because a missing key gives an empty caption rather than an error.
    static const QMap<QString, QString> captions = {
        {"TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa"}, {"TIPO_PESSOA_PAGADOR", "Tipo Pessoa Pagador"},
        {"TIPO_PESSOA_SACADOR", "Tipo Pessoa Sacador"}, {"TIPO_CONTA", "Tipo Conta"}, {"TIPO_DOCUMENTO", "Tipo Documento"},
        {"FINALIDADE_DOC", "Finalidade"}, {"CAMPO_LIVRE", "Titularidade"}, {"CODIGO_COMPENSACAO", "Câmara de Compensação"},
        {"TIPO_CONTRIBUINTE", "Tipo Contribuinte"}, {"NUMERO_PARCELA_NOTIFICACAO", "Parcela / Notificação"},
        {"TIPO_CHAVE", "Tipo Chave"}, {"INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento"}};
    return captions.value(QLatin1String(column));
}

// Control names must be unique, because ChoiceOf returns the first match and a second row of the
// same name would never be found. Columns repeat freely. Rows are kept tab by tab, and
// FixedChoices hands them out in that order.
const Row kRows[] = {
    {"LumbraDBRadioGroup2", "TIPO_PESSOA_FAVORECIDO", "TabBradesco", &kPessoa},
    {"LumbraDBRadioGroup3", "TIPO_CONTA", "TabSheet_cc", &kConta12},
    {"LumbraRadioGroup5", "TIPO_DOCUMENTO", "TabSheet_cc", &kDocumento},
    {"LumbraRadioGroup3", "FINALIDADE_DOC", "TabSheet_doc", &kFinalidadeDocFull},
    {"LumbraRadioGroup4", "FINALIDADE_DOC", "TabSheet_doc", &kFinalidadeDocShort},
    {"LumbraRadioGroup2", "CAMPO_LIVRE", "TabSheet_doc", &kCampoLivre},
    {"LumbraDBRadioGroup1", "TIPO_CONTA", "TabSheet_doc", &kContaDoc},
    {"cxDBRadioGroup10", "TIPO_CONTA", "TabDDA", &kConta12},
    {"cxDBRadioGroup18", "TIPO_DOCUMENTO", "TabDDA", &kDocumento},
    {"LumbraDBRadioGroup4", "TIPO_PESSOA_FAVORECIDO", "TabHSBC", &kPessoaBlank},
    {"LumbraDBRadioGroup12", "FINALIDADE_DOC", "TabSheet1", &kServicoHsbc},
    {"LumbraDBRadioGroup16", "CODIGO_COMPENSACAO", "TabSheet1", &kCamaraDocTed},
    {"LumbraDBRadioGroup6", "TIPO_CONTA", "TabSheet1", &kConta12},
    {"rgTipoPessoaBB", "TIPO_PESSOA_FAVORECIDO", "TabBrasil", &kPessoaBlank},
    {"rgCamaraCompensacaoBB", "CODIGO_COMPENSACAO", "TabCreditoCCBB", &kCamaraDocTed},
    {"rgTipoServicoBB", "FINALIDADE_DOC", "TabCreditoCCBB", &kServicoBB},
    {"rgTipoServicoDupBB", "FINALIDADE_DOC", "TabDupBancariaBB", &kServicoDup},
    {"cxDBRadioGroup5", "TIPO_CONTRIBUINTE", "TabTributoBB", &kContribuinteCnpj1},
    {"cxDBRadioGroup6", "FINALIDADE_DOC", "TabTributoBB", &kServicoDup},
    {"rgTipoPessoaReal", "TIPO_PESSOA_FAVORECIDO", "TabReal", &kPessoaBlank},
    {"rgCamaraCompensacaoReal", "CODIGO_COMPENSACAO", "TabCreditoCCReal", &kCamaraDocTed},
    {"rgTipoServicoReal", "FINALIDADE_DOC", "TabCreditoCCReal", &kServicoReal},
    {"rgTipoServicoDupReal", "FINALIDADE_DOC", "TabDupBancariaReal", &kServicoDup},
    {"cxDBRadioGroup1", "TIPO_CONTRIBUINTE", "TabTributoReal", &kContribuinteCnpj1},
    {"cxDBRadioGroup2", "FINALIDADE_DOC", "TabTributoReal", &kServicoDup},
    {"cxDBRadioGroup3", "TIPO_CONTRIBUINTE", "TabIpvaReal", &kContribuinteCnpj1},
    {"cxDBRadioGroup4", "NUMERO_PARCELA_NOTIFICACAO", "TabIpvaReal", &kParcelaIpva},
    {"rgTipoPessoaUnb", "TIPO_PESSOA_FAVORECIDO", "TabUnibanco", &kPessoaBlank},
    {"rgCamaraCompensacaoUnb", "CODIGO_COMPENSACAO", "TabCreditoCCUnb", &kCamaraUnb},
    {"rgTipoServicoUnb", "FINALIDADE_DOC", "TabCreditoCCUnb", &kServicoUnb},
    {"cxDBRadioGroup8", "TIPO_CONTRIBUINTE", "TabTributoUnb", &kContribuinteCnpj2},
    {"cxDBRadioGroup7", "FINALIDADE_DOC", "TabTributoUnb", &kServicoDup},
    {"rgTipoPessoaCtb", "TIPO_PESSOA_FAVORECIDO", "TabCitibank", &kPessoaBlank},
    {"cxDBRadioGroup22", "TIPO_PESSOA_FAVORECIDO", "TabItau", &kPessoaBlank},
    {"cxDBRadioGroup23", "TIPO_PESSOA_PAGADOR", "TabItau", &kPessoaBlank},
    {"rgTipoPessoaItau", "TIPO_PESSOA_SACADOR", "TabItau", &kPessoaBlank},
    {"rgTipoServicoItau", "FINALIDADE_DOC", "TabCreditoCCItau", &kServicoItau},
    {"rgTipoServicoDupItau", "FINALIDADE_DOC", "TabDupBancariaItau", &kServicoDupItau},
    {"cxDBRadioGroup9", "TIPO_CONTRIBUINTE", "TabTributoItau", &kContribuinteCnpj2},
    {"cxDBRadioGroup11", "FINALIDADE_DOC", "TabTributoItau", &kServicoTributo},
    {"cxDBRadioGroup12", "TIPO_CONTRIBUINTE", "TabIpvaItau", &kContribuinteCnpj1},
    {"cxDBRadioGroup13", "NUMERO_PARCELA_NOTIFICACAO", "TabIpvaItau", &kParcelaDpvat},
    {"rgTipoConta", "TIPO_CONTA", "tbPIX", &kContaPix},
    {"cxTipoChave", "TIPO_CHAVE", "tbPIX", &kChavePix},
    {"cxDBRG_itau_pix", "FINALIDADE_DOC", "tbPIX", &kServicoItau},
    {"cxDBRadioGroup19", "TIPO_PESSOA_FAVORECIDO", "TabSantander", &kPessoaBlank},
    {"cxDBRadioGroup21", "TIPO_CONTA", "TabCreditoCCSantander", &kContaSantander},
    {"rgCamaraCompensacaoSantander", "CODIGO_COMPENSACAO", "TabCreditoCCSantander", &kCamaraSantander},
    {"rgTipoServicoSantander", "FINALIDADE_DOC", "TabCreditoCCSantander", &kServicoSantander},
    {"cxDBRadioGroup16", "FINALIDADE_DOC", "TabDupBancariaSantander", &kServicoSantander},
    {"cxDBRadioGroup15", "TIPO_CONTRIBUINTE", "TabTributoSantander", &kContribuinteCnpj2},
    {"cxDBRadioGroup14", "FINALIDADE_DOC", "TabTributoSantander", &kServicoDup},
    {"cxDBRadioGroup17", "TIPO_CONTRIBUINTE", "TabIpvaSantander", &kContribuinteCnpj1},
    {"cxDBRadioGroup20", "TIPO_PESSOA_FAVORECIDO", "TabBradescoCNAB240", &kPessoaBlank},
    {"rgTipoServicoBradesco", "FINALIDADE_DOC", "TabCreditoCCBradesco", &kServicoBradesco},
    {"rgTipoServicoDupBradesco", "FINALIDADE_DOC", "TabDupBancariaBradesco", &kServicoDupItau},
    {"cxDBRadioGroup24", "TIPO_CONTRIBUINTE", "TabTributoBradesco", &kContribuinteCnpj1},
    {"cxDBRadioGroup25", "FINALIDADE_DOC", "TabTributoBradesco", &kServicoTributo},
    {"cxDBRadioGroup26", "TIPO_CONTRIBUINTE", "TabIpvaBradeco", &kContribuinteCnpj1},
    {"cxDBRadioGroup27", "NUMERO_PARCELA_NOTIFICACAO", "TabIpvaBradeco", &kParcelaDpvat},
    {"cxDBRG_tipo_do_pagamento", "FINALIDADE_DOC", "TabPix", &kServicoBradesco},
    {"cxDBRG_tipo_conta", "TIPO_CONTA", "TabPix", &kContaPix},
    {"cxDBRG_tipo_chave_pix", "TIPO_CHAVE", "TabPix", &kChavePix},
    {"DBRDGTipoPessoaFavorecidoSicoob", "TIPO_PESSOA_FAVORECIDO", "TbSSicoob", &kPessoa},
    {"cxDBRadioGroup28", "CODIGO_COMPENSACAO", "TbSCreditoCCSicoob", &kCamaraDocTed},
    {"cxDBRadioGroup29", "INDICATIVO_FORMA_PAGAMENTO", "TbSCreditoCCSicoob", &kIndicativo},
    {"cxDBRadioGroup30", "TIPO_CONTRIBUINTE", "TbSTributoSicoob", &kContribuinteCnpj2},
    {"rgpSofisaTipoFavorecido", "TIPO_PESSOA_FAVORECIDO", "tabSofisa", &kPessoa},
    {"rgpSofisaCamaraCompensacao", "CODIGO_COMPENSACAO", "tabSofisaContaCorrente", &kCamaraDocTed},
    {"cxDBRadioGroup32", "INDICATIVO_FORMA_PAGAMENTO", "tabSofisaContaCorrente", &kIndicativo},
    {"cxDBRadioGroup33", "TIPO_CONTRIBUINTE", "tabSofisaTributo", &kContribuinteCnpj2},
    {"ckb_sofisa_tipo_do_pagamento", "FINALIDADE_DOC", "tabSofisaPIX", &kServicoBradesco},
    {"cxDBRadioGroup34", "TIPO_CONTA", "tabSofisaPIX", &kContaPix},
    {"ckb_Sofisa_tipo_chave_pix", "TIPO_CHAVE", "tabSofisaPIX", &kChavePix},
    {"rgpBanrisulTipoFavorecido", "TIPO_PESSOA_FAVORECIDO", "tabBanrisul", &kPessoa},
    {"rgpBanrisulCamaraCompensacao", "CODIGO_COMPENSACAO", "tabBanrisulContaCorrente", &kCamaraBanrisul},
    {"ckb_Banrisul_tipo_chave_pix", "TIPO_CHAVE", "tabBanrisulContaCorrente", &kChaveBanrisul},
    {"ckb_Banrisul_tipo_conta_pix", "TIPO_CONTA", "tabBanrisulContaCorrente", &kContaPix},
    {"rgpBanrisulTributoTipo", "TIPO_CONTRIBUINTE", "tabBanrisulTributo", &kContribuinteCnpj2},
    {"rgpSafraTipoFavorecido", "TIPO_PESSOA_FAVORECIDO", "tabSafra", &kPessoa},
    {"rgpSafraCamaraCompensacao", "CODIGO_COMPENSACAO", "tabSafraContaCorrente", &kCamaraSafra},
    {"rgSafraCodigoOcorrencia", "INDICATIVO_FORMA_PAGAMENTO", "tabSafraContaCorrente", &kOcorrenciaSafra, "Código Ocorrência"},
    {"rgSafraTipoDocumento", "TIPO_DOCUMENTO", "tabSafraContaCorrente", &kDocumentoSafra},
    {"rgSafraTipoDocumentoTT", "TIPO_DOCUMENTO", "tabSafraTitulo", &kDocumentoSafra},
    {"rgSafraCodigoOcorrenciaTT", "INDICATIVO_FORMA_PAGAMENTO", "tabSafraTitulo", &kOcorrenciaSafra, "Código Ocorrência"},
};

} // namespace

const QList<ChoiceList>& FixedChoices() {
    // Built on the first call and then kept for the life of the program, which lets ChoiceOf hand
    // out pointers into it. The build copies the item lists above, so the first call must come
    // after they are constructed, not from another file's static initialiser.
    static const QList<ChoiceList> all = [] {
        QList<ChoiceList> list;
        // The braces fill ChoiceList by position. Four of its five members are strings, so
        // reordering them in the struct without doing so here could compile and mix up control,
        // column and page.
        for (const Row& r : kRows)
            list.append({QString::fromLatin1(r.control), QString::fromLatin1(r.column), QString::fromLatin1(r.page), *r.items,
                         r.caption ? QString::fromUtf8(r.caption) : columnCaption(r.column)});
        return list;
    }();
    return all;
}

// A linear search by exact, case-sensitive name: "rgSafraTipoDocumento" does not match
// "rgSafraTipoDocumentoTT". The pointer leads into the static list, so callers neither free it nor
// need to copy it.
const ChoiceList* ChoiceOf(const QString& control) {
    for (const ChoiceList& c : FixedChoices())
        if (c.control == control) return &c;
    return nullptr;
}

// The control selects the list before the value is looked up, so "1" gives "CNPJ" for
// cxDBRadioGroup5 and "CPF" for cxDBRadioGroup8. An unknown control and an unknown value both give
// an empty string, and the caller cannot tell them apart.
QString ChoiceCaption(const QString& control, const QString& value) {
    if (const ChoiceList* c = ChoiceOf(control))
        for (const auto& [stored, caption] : c->items)
            if (stored == value) return caption;
    return {};
}

} // namespace praxo::modality
