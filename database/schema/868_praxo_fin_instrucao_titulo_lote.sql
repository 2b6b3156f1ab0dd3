-- What the collection-instruction screen needs: the bank account an instruction that changes
-- the collection kind names, the per-company instruction limit and return instruction codes.

ALTER TABLE praxo_fin.instrucao_titulo
  ADD COLUMN seq_conta_corrente  bigint REFERENCES praxo_fin.conta_corrente;

ALTER TABLE praxo_fin.parametros
  -- Highest instruction code the screen's lookup offers (null: every permitted one).
  ADD COLUMN codigo_instrucao_cobranca      integer,
  -- Instructions a merchandise return registers, by kind and extent of the return and by
  -- whether the collection kind is electronic (sent to the bank) or not (deposit).
  ADD COLUMN codigo_instrucao_parcial       integer,
  ADD COLUMN codigo_instrucao_integral      integer,
  ADD COLUMN instrucao_parcial_deposito     integer,
  ADD COLUMN instrucao_integral_deposito    integer,
  ADD COLUMN classificacao_sem_envio        integer,
  ADD COLUMN classificacao_com_envio        integer,
  ADD COLUMN devolucao_outra_venda_c_envio  integer,
  ADD COLUMN devolucao_outra_venda_s_envio  integer;

