-- What the title editor's instruction page needs of the instruction register and of the
-- instructions recorded on a title: who created them and when, the financial return that
-- made one, whether a kind needs approval or updates the title, whether the title editor
-- offers it, who may use it, and the employee right to delete instructions.
ALTER TABLE praxo_fin.instrucao_titulo
  ADD COLUMN data_criacao               timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  ADD COLUMN usuario_criacao            varchar(60) DEFAULT session_user,
  ADD COLUMN id_boletim_ocorrencia_dev  bigint;   -- set when a financial return made it

ALTER TABLE praxo_fin.instrucao_cobranca
  ADD COLUMN complemento             smallint DEFAULT 0,   -- 1: the instruction carries a complement
  ADD COLUMN visivel_titulo_receber  smallint DEFAULT 1,   -- 1: offered on the title editor
  ADD COLUMN necessita_aprovacao     smallint DEFAULT 0,   -- 1: sent only once approved
  ADD COLUMN atualiza_titulo         smallint DEFAULT 0,   -- 1: recording it changes the title
  ADD COLUMN restringe_usuario       smallint DEFAULT 0;   -- 1: only the users listed below may use it

CREATE TABLE praxo_fin.instrucao_cobranca_usuario (
  codigo_instrucao_cobranca  integer NOT NULL REFERENCES praxo_fin.instrucao_cobranca ON DELETE CASCADE,
  username                   varchar(60) NOT NULL,
  PRIMARY KEY (codigo_instrucao_cobranca, username)
);

-- The visa and approval records of an instruction share the payable approval table.
ALTER TABLE praxo_fin.titulo_pagar_aprovacao
  ALTER COLUMN sequencial_titulo_pagar DROP NOT NULL,
  ADD COLUMN sequencial_instrucao_receber bigint REFERENCES praxo_fin.instrucao_titulo ON DELETE CASCADE;
CREATE INDEX titulo_pagar_aprovacao_instrucao ON praxo_fin.titulo_pagar_aprovacao (sequencial_instrucao_receber, tipo);

ALTER TABLE praxo_rh.funcionario ADD COLUMN permite_excluir_instrucoes smallint DEFAULT 0;

-- 1 when the session user may use the instruction (0 for an unknown code).
CREATE FUNCTION pkg_instrucao_cobranca.permissao_usuario(p_instrucao numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_cobranca ic WHERE ic.codigo_instrucao_cobranca = p_instrucao)
             THEN 0
           WHEN EXISTS (SELECT 1 FROM praxo_fin.instrucao_cobranca ic
                         WHERE ic.codigo_instrucao_cobranca = p_instrucao AND coalesce(ic.restringe_usuario, 0) = 1)
                AND NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_cobranca_usuario u
                                 WHERE u.codigo_instrucao_cobranca = p_instrucao AND upper(u.username) = upper(session_user::text))
             THEN 0
           ELSE 1
         END
$$;
