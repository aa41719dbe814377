<?xml version="1.0" encoding="UTF-8"?>
<!-- Text templates the import stylesheets share (imported by each that calls them). Every one
     looks at halves of its text, so that the depth grows with the log of the length and a name
     of any size stays within the processor's depth limit. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- The text after the last SEPARATOR (one character), the whole text without one. -->
  <xsl:template name="after-last">
    <xsl:param name="text"/>
    <xsl:param name="separator"/>
    <xsl:variable name="half" select="floor(string-length($text) div 2)"/>
    <xsl:variable name="right" select="substring($text, $half + 1)"/>
    <xsl:choose>
      <xsl:when test="not(contains($text, $separator))"><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="string-length($text) = 1"/>
      <xsl:when test="contains($right, $separator)">
        <xsl:call-template name="after-last">
          <xsl:with-param name="text" select="$right"/>
          <xsl:with-param name="separator" select="$separator"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="after-last">
          <xsl:with-param name="text" select="substring($text, 1, $half)"/>
          <xsl:with-param name="separator" select="$separator"/>
        </xsl:call-template>
        <xsl:value-of select="$right"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A PHP class name's last segment (after its last backslash) and its namespace (before it,
       empty without one). -->
  <xsl:template name="last-segment">
    <xsl:param name="text"/>
    <xsl:call-template name="after-last">
      <xsl:with-param name="text" select="$text"/>
      <xsl:with-param name="separator" select="'\'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="namespace-of">
    <xsl:param name="text"/>
    <xsl:if test="contains($text, '\')">
      <xsl:variable name="last"><xsl:call-template name="last-segment"><xsl:with-param name="text" select="$text"/></xsl:call-template></xsl:variable>
      <xsl:value-of select="substring($text, 1, string-length($text) - string-length($last) - 1)"/>
    </xsl:if>
  </xsl:template>

  <!-- Each apostrophe doubled. -->
  <xsl:template name="double-apostrophes">
    <xsl:param name="text"/>
    <xsl:variable name="half" select="floor(string-length($text) div 2)"/>
    <xsl:choose>
      <xsl:when test='not(contains($text, "&apos;"))'><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="string-length($text) = 1"><xsl:value-of select='"&apos;&apos;"'/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="double-apostrophes"><xsl:with-param name="text" select="substring($text, 1, $half)"/></xsl:call-template>
        <xsl:call-template name="double-apostrophes"><xsl:with-param name="text" select="substring($text, $half + 1)"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text with its upper-case letters (A to Z) in lower case, each after a character of AFTER
       led by an underscore; PREVIOUS is the character before the text. -->
  <xsl:template name="underscore-words">
    <xsl:param name="text"/>
    <xsl:param name="after"/>
    <xsl:param name="previous" select="''"/>
    <xsl:variable name="half" select="floor(string-length($text) div 2)"/>
    <xsl:choose>
      <xsl:when test="translate($text, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', '') = $text"><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="string-length($text) = 1">
        <xsl:if test="$previous != '' and contains($after, $previous)">_</xsl:if>
        <xsl:value-of select="translate($text, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
      </xsl:when>
      <!-- each half told the character before it -->
      <xsl:otherwise>
        <xsl:call-template name="underscore-words">
          <xsl:with-param name="text" select="substring($text, 1, $half)"/>
          <xsl:with-param name="after" select="$after"/>
          <xsl:with-param name="previous" select="$previous"/>
        </xsl:call-template>
        <xsl:call-template name="underscore-words">
          <xsl:with-param name="text" select="substring($text, $half + 1)"/>
          <xsl:with-param name="after" select="$after"/>
          <xsl:with-param name="previous" select="substring($text, $half, 1)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
