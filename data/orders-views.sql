-- Views over OrderItems. Recreated whenever columns are added to OrderItems,
-- because a view keeps the column list it was created with.
-- The resting query of the order list: the orders ticked for the next print,
-- send or export run.
CREATE VIEW QryParamPrint AS SELECT * FROM OrderItems WHERE Aktiv = TRUE AND orderItemStatus = FALSE;
