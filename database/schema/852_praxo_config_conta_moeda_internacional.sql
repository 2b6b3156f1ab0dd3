-- 1: a payable title's foreign "settled" rows always show the currencies it was paid in,
-- never the configured foreign currency.
ALTER TABLE praxo.config_praxo ADD COLUMN conta_moeda_internacional smallint DEFAULT 0;
