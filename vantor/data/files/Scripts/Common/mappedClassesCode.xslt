<?xml version="1.0" encoding="UTF-8"?>
<!-- The PHP code of the merged "classes" pieces (their php-code elements), for the importer to read
     in one value: `code` holds words, each followed by a space, in which "%" and the space are
     percent-encoded. Per php-code element: its namespace and file, its counts of use, statement, property and
     builder elements, then per use its alias and namespace, per statement its class, method,
     parameters, kind, line and text, per property its class, name and type, per builder its name and
     what it extends. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:str="http://exslt.org/strings" exclude-result-prefixes="str">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <code><xsl:apply-templates select="/*/*/php-code"/></code>
  </xsl:template>

  <xsl:template name="word">
    <xsl:param name="value"/>
    <xsl:value-of select="concat(str:replace(str:replace(string($value), '%', '%25'), ' ', '%20'), ' ')"/>
  </xsl:template>

  <xsl:template match="php-code">
    <xsl:call-template name="word"><xsl:with-param name="value" select="@namespace"/></xsl:call-template>
    <xsl:call-template name="word"><xsl:with-param name="value" select="@file"/></xsl:call-template>
    <xsl:value-of select="concat(count(use), ' ', count(statement), ' ', count(property), ' ', count(builder), ' ')"/>
    <xsl:for-each select="use">
      <xsl:call-template name="word"><xsl:with-param name="value" select="@alias"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@namespace"/></xsl:call-template>
    </xsl:for-each>
    <xsl:for-each select="statement">
      <xsl:call-template name="word"><xsl:with-param name="value" select="@class"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@method"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@parameters"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@kind"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@line"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="."/></xsl:call-template>
    </xsl:for-each>
    <xsl:for-each select="property">
      <xsl:call-template name="word"><xsl:with-param name="value" select="@class"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@name"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@type"/></xsl:call-template>
    </xsl:for-each>
    <xsl:for-each select="builder">
      <xsl:call-template name="word"><xsl:with-param name="value" select="@name"/></xsl:call-template>
      <xsl:call-template name="word"><xsl:with-param name="value" select="@extends"/></xsl:call-template>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
