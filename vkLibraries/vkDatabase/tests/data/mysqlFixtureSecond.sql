-- A second database of the same server that reuses the fixture's constraint names.
CREATE TABLE `Parent` (`a` INT UNSIGNED NOT NULL, `x` INT NOT NULL, PRIMARY KEY (`a`, `x`)) ENGINE=InnoDB;
CREATE TABLE `child` (
  `id` INT NOT NULL PRIMARY KEY,
  `pa` INT UNSIGNED,
  `px` INT,
  CONSTRAINT `fk_child_parent` FOREIGN KEY (`pa`, `px`) REFERENCES `Parent` (`a`, `x`)
) ENGINE=InnoDB;
