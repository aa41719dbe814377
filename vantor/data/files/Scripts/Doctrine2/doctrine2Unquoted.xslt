<?xml version="1.0" encoding="UTF-8"?>
<!-- Doctrine2 importer: a "doctrine2-classes" piece with the names written in backticks (`order`)
     without them, as Doctrine's class metadata keeps them (and quotes them in SQL): a class's table
     (its schema and its name each, as DBAL's schema tool names the table), a field's column, a join
     table's name, a join column's name and the column it references; an index's columns as the
     schema tool's identifiers read them. Only a name that starts with a backtick loses those at its
     ends, as Doctrine trims it. Included by the stylesheets of the mapping forms. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template match="@* | node()" mode="doctrine2-unquoted">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()" mode="doctrine2-unquoted"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="class/@table" mode="doctrine2-unquoted">
    <xsl:attribute name="table">
      <xsl:if test="contains(., '.')">
        <xsl:call-template name="doctrine2-unquoted"><xsl:with-param name="text" select="substring-before(., '.')"/></xsl:call-template>
        <xsl:text>.</xsl:text>
      </xsl:if>
      <xsl:call-template name="doctrine2-unquoted">
        <xsl:with-param name="text" select="concat(substring-after(., '.'), substring(., 1, string-length(.) * not(contains(., '.'))))"/>
      </xsl:call-template>
    </xsl:attribute>
  </xsl:template>

  <xsl:template match="field/@column | index/column/@name" mode="doctrine2-unquoted">
    <xsl:attribute name="{name()}">
      <xsl:call-template name="doctrine2-unquoted"><xsl:with-param name="text" select="string(.)"/></xsl:call-template>
    </xsl:attribute>
  </xsl:template>

  <!-- A join table's or join column's name, or the column it references, that is empty (or backticks
       alone) is not given: the default is taken, as Doctrine completes an empty join column name; the
       names Doctrine leaves empty (a join table's, those of backticks alone) no database takes. -->
  <xsl:template match="join-table/@name | join-column/@name | join-column/@referenced-column-name
                       | inverse-join-column/@name | inverse-join-column/@referenced-column-name"
                mode="doctrine2-unquoted">
    <xsl:variable name="name">
      <xsl:call-template name="doctrine2-unquoted"><xsl:with-param name="text" select="string(.)"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="string($name) != ''">
      <xsl:attribute name="{name()}"><xsl:value-of select="$name"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template name="doctrine2-unquoted">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="starts-with($text, '`')">
        <xsl:call-template name="doctrine2-trimmed"><xsl:with-param name="text" select="$text"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- TEXT without the backticks at its start and at its end: those at the start up to its first
       other character, those at the end by halves, so that a name of thousands of them nests a few
       calls deep. -->
  <xsl:template name="doctrine2-trimmed">
    <xsl:param name="text"/>
    <xsl:variable name="first" select="substring(translate($text, '`', ''), 1, 1)"/>
    <xsl:if test="$first != ''">
      <xsl:call-template name="doctrine2-trimmed-end">
        <xsl:with-param name="text" select="concat($first, substring-after($text, $first))"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="doctrine2-trimmed-end">
    <xsl:param name="text"/>
    <xsl:variable name="half" select="floor(string-length($text) div 2)"/>
    <xsl:choose>
      <xsl:when test="substring($text, string-length($text)) != '`'"><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="translate(substring($text, $half + 1), '`', '') = ''">
        <xsl:call-template name="doctrine2-trimmed-end"><xsl:with-param name="text" select="substring($text, 1, $half)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="substring($text, 1, $half)"/>
        <xsl:call-template name="doctrine2-trimmed-end"><xsl:with-param name="text" select="substring($text, $half + 1)"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
