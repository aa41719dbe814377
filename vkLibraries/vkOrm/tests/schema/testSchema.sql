-- The test schema's tables, until the structure creator writes them.
CREATE TABLE [Project] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [name] VARCHAR(255) NOT NULL COLLATE NOCASE,
    [description] TEXT COLLATE NOCASE,
    [version] INTEGER,
    [active] INTEGER NOT NULL DEFAULT 0,
    [published] INTEGER,
    [main_diagram_id] INTEGER REFERENCES [Diagram] ([id])
);
CREATE UNIQUE INDEX [IX_Project_Name] ON [Project] ([name]);
CREATE TABLE [Diagram] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [name] VARCHAR(255) NOT NULL COLLATE NOCASE,
    [project_id] INTEGER NOT NULL REFERENCES [Project] ([id]) ON DELETE CASCADE,
    [parent_id] INTEGER REFERENCES [Diagram] ([id]) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX [IX_Diagram_Name] ON [Diagram] ([name]);
CREATE TABLE [Tag] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [name] VARCHAR(255) NOT NULL COLLATE NOCASE
);
CREATE TABLE [DiagramTag] (
    [diagram_id] INTEGER NOT NULL REFERENCES [Diagram] ([id]) ON DELETE CASCADE,
    [tag_id] INTEGER NOT NULL REFERENCES [Tag] ([id]) ON DELETE CASCADE,
    PRIMARY KEY ([diagram_id], [tag_id])
);
