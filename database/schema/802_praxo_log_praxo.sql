-- The system's audit trail: one row per audited change made on a screen (who, when, which
-- screen, what kind of change and a short note), written only while the configuration's
-- ativa_log_auditoria is 0.
CREATE SEQUENCE praxo.sq_log_praxo;

CREATE TABLE praxo.log_praxo (
  id_log_praxo  bigint PRIMARY KEY DEFAULT nextval('praxo.sq_log_praxo'),
  usuario       varchar(50),
  data          timestamp(0) NOT NULL,
  form          varchar(50),
  action        varchar(50),
  observacao    varchar(50)
);
