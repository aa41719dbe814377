<?xml version="1.0" encoding="UTF-8"?>
<!-- CakePHP importer: the syntax-tree XML of one PHP source to its "cakephp-source" piece, whose text
     is one record a line, fields separated by tabs (tabs of the source become spaces, its line breaks
     the private character U+E000), read by the importer in one pass:
       namespace  NAMESPACE
       use        ALIAS  NAMESPACE            (class imports)
       use-group  PREFIX  {LIST}              (a group use)
       class      NAME  EXTENDS  ABSTRACT  KIND  (ABSTRACT "true" or "false"; KIND "class" or "trait")
       property   NAME  VALUE                 (of the class before it: the text after its name)
       constant   NAME  VALUE                 (the same of a class constant)
       traits     TEXT                        (of the class before it: the text of a "use" of traits)
       method     NAME  BODY  PARAMETERS      (of the class before it: initialize(), _initializeSchema(),
                                               getSchema(), and every method of a trait, of a migration,
                                               one with change() or up(), or of any class with
                                               all-methods; the statements' text, the parameter list's)
       declared   NAME                        (each other method of the class before it)
       private    NAME                        (after its method or declared record: a private method)

     Parameters: file, the source's path (named in messages); all-methods, "true" for every method's
     statements. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8"/>

  <xsl:param name="file" select="''"/>
  <xsl:param name="all-methods" select="''"/>

  <xsl:variable name="tab" select="'&#9;'"/>
  <xsl:variable name="line" select="'&#10;'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <xsl:template match="/">
    <cakephp-source file="{$file}">
      <xsl:value-of select="concat('namespace', $tab, string((//namespace-current)[last()]/@namespace), $line)"/>
      <xsl:for-each select="//namespace-alias[not(@type) or @type = '' or @type = 'class']">
        <xsl:value-of select="concat('use', $tab, @alias, $tab, @namespace, $line)"/>
      </xsl:for-each>
      <xsl:for-each select="//namespace-alias[starts-with(@namespace, '{')]">
        <xsl:value-of select="concat('use-group', $tab, @type, $tab, translate(@namespace, '&#9;&#10;&#13;', '   '), $line)"/>
      </xsl:for-each>
      <xsl:apply-templates select="//class"/>
    </cakephp-source>
  </xsl:template>

  <xsl:template match="class">
    <xsl:value-of select="concat('class', $tab, @name, $tab, @extends, $tab,
                                 contains(concat(' ', @member-access-modifier, ' '), ' abstract '), $tab,
                                 substring('trait', 1, 5 * (@type = 'trait')), substring('class', 1, 5 * not(@type = 'trait')), $line)"/>
    <xsl:for-each select="variable[@variable-assign]">
      <!-- A constant is declared without "$" before its value. -->
      <xsl:variable name="declared" select="substring-before(concat(@content-before, '='), '=')"/>
      <xsl:choose>
        <xsl:when test="normalize-space($declared) != '' and not(contains($declared, '$'))">
          <xsl:value-of select="concat('constant', $tab, @name, $tab)"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="concat('property', $tab, @name, $tab)"/></xsl:otherwise>
      </xsl:choose>
      <xsl:call-template name="flat"><xsl:with-param name="text" select="@variable-assign"/></xsl:call-template>
      <xsl:value-of select="$line"/>
    </xsl:for-each>
    <xsl:for-each select="traits">
      <xsl:value-of select="concat('traits', $tab)"/>
      <xsl:apply-templates select="." mode="text"/>
      <xsl:value-of select="$line"/>
    </xsl:for-each>
    <!-- Method names in any case, as PHP finds them. -->
    <xsl:variable name="every" select="$all-methods = 'true' or @type = 'trait' or
                                       function[translate(@name, $upper, $lower) = 'change' or translate(@name, $upper, $lower) = 'up']"/>
    <!-- An abstract method is none: PHP runs the one that implements it (a parent's for a trait's). -->
    <xsl:for-each select="function[not(contains(concat(' ', translate(@member-access-modifier, $upper, $lower), ' '), ' abstract '))]">
      <xsl:choose>
        <xsl:when test="$every or translate(@name, $upper, $lower) = 'initialize' or
                        translate(@name, $upper, $lower) = '_initializeschema' or translate(@name, $upper, $lower) = 'getschema'">
          <xsl:value-of select="concat('method', $tab, @name, $tab)"/>
          <xsl:for-each select="*">
            <xsl:apply-templates select="." mode="text"/>
          </xsl:for-each>
          <xsl:value-of select="$tab"/>
          <xsl:call-template name="flat"><xsl:with-param name="text" select="@parameters"/></xsl:call-template>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="concat('declared', $tab, @name)"/></xsl:otherwise>
      </xsl:choose>
      <xsl:value-of select="$line"/>
      <xsl:if test="contains(concat(' ', translate(@member-access-modifier, $upper, $lower), ' '), ' private ')">
        <xsl:value-of select="concat('private', $tab, @name, $line)"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="flat">
    <xsl:param name="text"/>
    <xsl:value-of select="translate($text, '&#9;&#10;&#13;', ' &#xE000;')"/>
  </xsl:template>

  <!-- A method's statements as source text: each element's text before, its own content, its
       children and its text after, in document order; comments hold no statement. -->
  <xsl:template match="comment" mode="text"/>

  <xsl:template match="*" mode="text">
    <xsl:call-template name="flat"><xsl:with-param name="text" select="concat(@content-before, @group-begin, @content)"/></xsl:call-template>
    <xsl:apply-templates select="*[not(self::annotations or self::annotations-raw or self::annotations-standalone)]" mode="text"/>
    <xsl:call-template name="flat"><xsl:with-param name="text" select="concat(@group-end, @content-after)"/></xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
