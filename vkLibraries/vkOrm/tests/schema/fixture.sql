-- The fixture store of the read tests.
INSERT INTO [Project] ([id], [name], [description], [version], [active], [published]) VALUES
    (1, 'Model', 'first', 3, 1, NULL),
    (2, 'Ärger', NULL, 1, 0, 1),
    (3, 'Third', 'x', NULL, 1, 0);
INSERT INTO [Diagram] ([id], [name], [project_id], [parent_id]) VALUES
    (10, 'Overview', 1, NULL),
    (11, 'Detail', 1, 10),
    (12, 'Detail', 2, NULL),
    (13, 'Other', 1, 11),
    (14, 'Zeta', 3, NULL);
UPDATE [Project] SET [main_diagram_id] = 10 WHERE [id] = 1;
INSERT INTO [Tag] ([id], [name]) VALUES (1, 'red'), (2, 'blue');
INSERT INTO [DiagramTag] ([diagram_id], [tag_id]) VALUES (10, 1), (10, 2), (11, 1);
