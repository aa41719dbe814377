<?php
/** @Entity */
class WithByteOrderMark {}
