// The order record of a return: one sales order read with its derived columns (Q_Pedido),
// the defaults of a new order, the checks before every post of the row and the statements
// that write it. It lives on the return wizard; the order entry binds its header controls
// to it and saves it through its base form, and the details view reads it.
#pragma once

#include "forms/base/CachedQuery.h"

#include <QString>

#include <functional>

namespace praxo {

class Session;

// What the checks read of the order entry that edits the record; without one the record
// takes no sales-team or region filter, no customer species and no price-table check.
struct OrderEntryState {
    QString vFiltro_digitacao_pedido;
    int especie_pagamento_cliente = 0;
    bool tabelaPrecoHabilitada = false;
    int visualizarPedidos = 1;
    std::function<void()> focaEquipeVenda;
};

// Q_Pedido with UPD_Pedido: writes the listed columns of praxo_ven.pedido by the old key,
// and in the same save the occurrence row of a new order and its key in key list 0.
class QPedido : public TCachedQuery {
public:
    explicit QPedido(Session& session);
    void ApplyToDatabase() override;
    // The company of a new order and whether its occurrence row is due (set by the defaults).
    bool gravaOcorrencia = false;
};

class OrderRecord {
public:
    // `pedido` is the wizard's field that receives the key of a new order.
    OrderRecord(Session& session, double& pedido);

    QPedido Q_Pedido;
    int v_controla_numeracao_pedido = 0;
    const OrderEntryState* entrada = nullptr;

    // Closes, binds :SEQUENCIAL_PEDIDO and opens.
    void Abre(double sequencialPedido);

    // The checks before a post, in order; a failing one has told the user and throws Abort.
    void VerificaAntesGravar();

private:
    void novoRegistro();
    void afterOpen();
    QVariant valor(const QString& campo) const;
    void define(const QString& campo, const QVariant& valor);
    void recusa(bool erro, const QString& mensagem);

    void verificaDataMesmoDia();
    void verificaBloqueio();
    void verificaClienteRepresentante();
    void verificaRegiao();
    void verificaEquipeVenda();
    void verificaCategoria();
    void verificaTabelaPreco();
    void verificaCondicao();
    void verificaEspecie();
    void verificaAgenteRegiao();
    void verificaClienteAgente();
    void verificaSecao();

    Session& session_;
    double& pedido_;
};

} // namespace praxo
