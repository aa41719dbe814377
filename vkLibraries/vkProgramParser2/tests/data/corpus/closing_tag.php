<?php
$title = 'page';
?>
<html><body><?= $title ?></body></html>
