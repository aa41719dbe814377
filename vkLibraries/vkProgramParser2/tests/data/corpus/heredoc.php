<?php
$sql = <<<SQL
SELECT * FROM t WHERE a = 'x' AND b = "y" -- SQLITE_TOKEN
  SQLX is not the end; {
SQL;
$text = <<<'EOT'
    raw $text with 'quotes' and /* no comment */
    EOT;
$inline = sprintf(<<<TXT
    %s}
    TXT, $sql);
function after() { return 1; }
