<?php
class OnlyThis {}
