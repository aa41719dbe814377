-- The catalogue fixture of the MySQL engine (MariaDB), loaded with the mariadb client.
CREATE TABLE `Parent` (
  `a` INT(10) UNSIGNED NOT NULL,
  `B` VARCHAR(20) NOT NULL,
  `label` VARCHAR(255) DEFAULT 'none',
  `price` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `flag` TINYINT(1) NOT NULL DEFAULT 0,
  `kind` ENUM('a','b') DEFAULT NULL,
  `note` TEXT,
  `made` DATETIME,
  PRIMARY KEY (`a`, `B`)
) ENGINE=InnoDB;

CREATE TABLE `child` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `pa` INT(10) UNSIGNED,
  `pb` VARCHAR(20),
  `code` VARCHAR(40) NOT NULL,
  `made` DATETIME,
  PRIMARY KEY (`id`),
  UNIQUE KEY `child_code` (`code`),
  KEY `child_made` (`made`, `code`),
  KEY `fk_child_parent` (`pa`, `pb`),
  CONSTRAINT `fk_child_parent` FOREIGN KEY (`pa`, `pb`) REFERENCES `Parent` (`a`, `B`) ON DELETE CASCADE ON UPDATE RESTRICT
) ENGINE=InnoDB;

CREATE TABLE `we"ird``name` (
  `col"q` VARCHAR(10) NOT NULL,
  `back``tick` INT NOT NULL DEFAULT 0,
  `ref` INT,
  `Mixed` INT,
  PRIMARY KEY (`col"q`),
  KEY `fk_child_parent` (`back``tick`, `Mixed`),
  CONSTRAINT `fk_weird_child` FOREIGN KEY (`ref`) REFERENCES `child` (`id`) ON DELETE SET NULL
) ENGINE=InnoDB;

CREATE TABLE `only_pk` (`id` INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;

CREATE VIEW `v_child` AS SELECT `id`, `code` FROM `child`;
