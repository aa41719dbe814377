<?xml version="1.0" encoding="UTF-8"?>
<!-- Laravel importer: the syntax-tree XML of one PHP source to the records the importer reads with
     its regular expressions, one line each, fields separated by tabs (tabs of the source become
     spaces, its line breaks the private character U+E000, so that line comments keep their end):
       namespace  NAMESPACE
       use        ALIAS  NAMESPACE            (class imports only)
       use-group  PREFIX  {LIST}              (a group use: use A\B\{C, D as E})
       class      NAME  EXTENDS  HEADER
       property   CLASS  NAME  ASSIGNMENT     (the text after the variable's name)
       constant   CLASS  NAME  ASSIGNMENT     (the same of a class constant)
       attribute  CLASS  TEXT                 (a PHP 8 attribute of the class: its name and arguments)
       traits     CLASS  TEXT                 (the text of a "use" of traits)
       method     CLASS  NAME  HEAD  BODY     (the body is the statements' text)
       function   NAME  HEAD  BODY            (functions outside classes, and methods of classes the
                                               parser keeps inside statements)
     The records stand inside one "laravel-records" element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8"/>

  <xsl:variable name="tab" select="'&#9;'"/>
  <xsl:variable name="line" select="'&#10;'"/>

  <xsl:template match="/">
    <laravel-records>
      <xsl:for-each select="//namespace-current[@namespace != ''][1]">
        <xsl:value-of select="concat('namespace', $tab, @namespace, $line)"/>
      </xsl:for-each>
      <xsl:for-each select="//namespace-alias[not(@type) or @type = '' or @type = 'class']">
        <xsl:value-of select="concat('use', $tab, @alias, $tab, @namespace, $line)"/>
      </xsl:for-each>
      <xsl:for-each select="//namespace-alias[starts-with(@namespace, '{')]">
        <xsl:value-of select="concat('use-group', $tab, @type, $tab, translate(@namespace, '&#9;&#10;&#13;', '   '), $line)"/>
      </xsl:for-each>
      <xsl:for-each select="//class">
        <xsl:variable name="class" select="@name"/>
        <xsl:value-of select="concat('class', $tab, $class, $tab, @extends, $tab)"/>
        <xsl:call-template name="flat"><xsl:with-param name="text" select="concat(@type, ' ', @content-before)"/></xsl:call-template>
        <xsl:value-of select="$line"/>
        <xsl:for-each select="variable">
          <!-- A constant is declared without "$" before its value. -->
          <xsl:variable name="declared" select="substring-before(concat(@content-before, '='), '=')"/>
          <xsl:choose>
            <xsl:when test="normalize-space($declared) != '' and not(contains($declared, '$'))">
              <xsl:value-of select="concat('constant', $tab, $class, $tab, @name, $tab)"/>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="concat('property', $tab, $class, $tab, @name, $tab)"/></xsl:otherwise>
          </xsl:choose>
          <xsl:call-template name="flat"><xsl:with-param name="text" select="concat(@member-access-modifier, ' ', @variable-assign)"/></xsl:call-template>
          <xsl:value-of select="$line"/>
        </xsl:for-each>
        <xsl:for-each select="annotations[starts-with(@group-begin, '#[')]//annotation[@original-content]">
          <xsl:value-of select="concat('attribute', $tab, $class, $tab)"/>
          <xsl:call-template name="flat"><xsl:with-param name="text" select="@original-content"/></xsl:call-template>
          <xsl:value-of select="$line"/>
        </xsl:for-each>
        <xsl:for-each select="traits">
          <xsl:value-of select="concat('traits', $tab, $class, $tab)"/>
          <xsl:apply-templates select="." mode="text"/>
          <xsl:value-of select="$line"/>
        </xsl:for-each>
        <xsl:for-each select="function">
          <xsl:value-of select="concat('method', $tab, $class, $tab, @name, $tab)"/>
          <xsl:call-template name="head"/>
          <xsl:value-of select="$tab"/>
          <xsl:call-template name="body"/>
          <!-- The declaration before the body, with its return type. -->
          <xsl:value-of select="$tab"/>
          <xsl:call-template name="flat"><xsl:with-param name="text" select="@content-before"/></xsl:call-template>
          <xsl:value-of select="$line"/>
        </xsl:for-each>
      </xsl:for-each>
      <xsl:for-each select="/ast/*[not(self::class or self::function or self::comment or self::namespace-alias
                                    or self::namespace-current or self::white-space or self::new-line)]">
        <xsl:value-of select="concat('statement', $tab)"/>
        <xsl:apply-templates select="." mode="text"/>
        <xsl:value-of select="$line"/>
      </xsl:for-each>
      <xsl:for-each select="//function[not(parent::class)]">
        <xsl:value-of select="concat('function', $tab, @name, $tab)"/>
        <xsl:call-template name="head"/>
        <xsl:value-of select="$tab"/>
        <xsl:call-template name="body"/>
        <xsl:value-of select="$line"/>
      </xsl:for-each>
    </laravel-records>
  </xsl:template>

  <xsl:template name="flat">
    <xsl:param name="text"/>
    <xsl:value-of select="translate($text, '&#9;&#10;&#13;', ' &#xE000;')"/>
  </xsl:template>

  <!-- A function's head: its modifiers, name and parameter list. -->
  <xsl:template name="head">
    <xsl:call-template name="flat">
      <xsl:with-param name="text" select="concat(@member-access-modifier, ' function ', @name, '(', @parameters, ')')"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A function's statements as source text: each element's text before, its own content, its
       children and its text after, in document order. -->
  <xsl:template name="body">
    <xsl:for-each select="*">
      <xsl:apply-templates select="." mode="text"/>
    </xsl:for-each>
  </xsl:template>

  <!-- Comments hold no statement. -->
  <xsl:template match="comment" mode="text"/>

  <xsl:template match="*" mode="text">
    <xsl:call-template name="flat"><xsl:with-param name="text" select="concat(@content-before, @group-begin, @content)"/></xsl:call-template>
    <xsl:apply-templates select="*[not(self::annotations or self::annotations-raw or self::annotations-standalone)]" mode="text"/>
    <xsl:call-template name="flat"><xsl:with-param name="text" select="concat(@group-end, @content-after)"/></xsl:call-template>
  </xsl:template>
</xsl:stylesheet>
